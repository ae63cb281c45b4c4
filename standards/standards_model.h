#pragma once
// The route standards table of the run.  The shell owns the one instance; the
// calculators read it and the standards editor edits it, so the table lives on
// whether the editor was ever opened or has been closed.
#include <utility>

#include "standards/route_standards.h"

namespace curve {

class StandardsModel {
public:
    const RouteStandards& table() const { return table_; }
    void setTable(RouteStandards table) { table_ = std::move(table); }

private:
    RouteStandards table_ = initialStandards();
};

} // namespace curve
