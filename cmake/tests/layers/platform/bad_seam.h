#pragma once
#include "standards/standards.h"
