#include <QWidget>

#include "platform/navigation.h"
#include "screens/calculator_links.h"
