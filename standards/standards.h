#pragma once
// The track standards databank: the route standards table with the rules that
// copy from it, and the standards file.
#include "standards/route_standards.h"
#include "standards/standards_file.h"
#include "standards/standards_model.h"
