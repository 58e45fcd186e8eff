#pragma once

#include <QObject>

namespace hb {

// Tells the open windows that the event's own settings changed while the
// program runs (Set-Up's Event page), so each shows the new ones at once.
class SiteSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void siteTextsChanged(); // the place, unit number or region
    void groupNamesChanged();
    void simulateModeChanged();
};

} // namespace hb
