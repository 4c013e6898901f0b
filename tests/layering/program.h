#include "app/Game.h"
