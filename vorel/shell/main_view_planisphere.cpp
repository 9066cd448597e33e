// The view's side of the planispheres: opening them, and letting go of a closed one.
#include "vorel/shell/main_view.h"

void CMainView::OpenPlanisphere() {
    OpenElectronicPlanisphere(*this, m_planispherePanel);
}

void CMainView::PlanisphereClosed() {
    if (m_planispherePanel)
        closedPlanisphere_ = std::move(m_planispherePanel);
}
