#include <QWidget>

#include "common/plot.h"
