#include "shell/navigation.h"
