#include "ui/hovedmenu.h"

#include "model/Constants.h"

namespace quorvane {

hovedmenu::hovedmenu(Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services) {
    setObjectName("hovedmenu");
    setWindowTitle(ProductTitle);
}

}  // namespace quorvane
