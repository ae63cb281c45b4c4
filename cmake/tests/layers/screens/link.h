#include "standards/standards_model.h"
