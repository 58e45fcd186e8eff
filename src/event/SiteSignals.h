#pragma once

#include <QObject>

namespace hb {

struct AppContext;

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

// The program's one SiteSignals, made on first use.
SiteSignals &siteSignals(AppContext &context);

} // namespace hb
