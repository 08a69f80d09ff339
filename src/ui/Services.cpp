// The game's one table of services.
#include "ui/Services.h"

namespace ui {

Services& services() {
    static Services table;
    return table;
}

}  // namespace ui
