#include <QDialog>

#include "screens/calculator_links.h"
