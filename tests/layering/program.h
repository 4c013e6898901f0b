#include "app/run/Game.h"
