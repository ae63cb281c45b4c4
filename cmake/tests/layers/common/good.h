#include <string>

#include "common/qt_in_core.h"
