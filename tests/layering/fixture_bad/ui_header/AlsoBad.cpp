// A core source that includes a window header; the layering check must refuse it.
#include "ui/RaceControlWindow.h"
