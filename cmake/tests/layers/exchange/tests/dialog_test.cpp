#include <QTest>

#include "shell/navigation.h"
