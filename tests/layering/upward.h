#include "money/MoneyCollector.h"
#include "persistence/Save.h"
