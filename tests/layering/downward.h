#include "money/MoneyCollector.h"
#include "platform/scene/Object.h"
