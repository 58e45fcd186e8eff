// A low folder that includes a higher one, which includes it back: the folder check must refuse it.
#pragma once
#include "high/High.h"
