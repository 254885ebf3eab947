#pragma once
// The wizard scatter: a bearded wizard in a round gold frame, holding a staff
// whose head is at the upper right. The lamp frames animate on top of it.

#include <QPointF>

class QPainter;

namespace assetgen {

struct WizardLook {
    double opacity = 1.0;  // below 1 the portrait fades into the cell
    double eyeGlow = 0.0;  // 0 plain eyes .. 1 eyes blazing white
};

void paintWizardPortrait(QPainter& p, const WizardLook& look = {});

// Where the orb leaves the staff, and the centre and radius of the frame.
constexpr QPointF WizardStaffHead(77.0, 21.0);
constexpr QPointF WizardFrameCentre(50.0, 50.0);
constexpr double WizardFrameRadius = 46.0;

}  // namespace assetgen
