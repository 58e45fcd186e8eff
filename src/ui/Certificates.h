#pragma once

#include "event/report/Awards.h"
#include "event/report/CertificateSettings.h"
#include "ui/Printable.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

namespace hb {

// What every certificate of the day carries besides its award.
struct CertificateDesign {
    CertificateSettings settings; // the style, and the positions on pre-printed paper
    QString event; // the site's place line
    QString subtitle; // the unit and the region
    QString date; // the racing day, as the locale writes it
    QImage logo; // null: no logo
};

// One landscape page per award. "Classic": a double border, the logo, the
// award in large type, the name and car, the event and date and a line for a
// signature; "Plain": the same without the border; "Pre-printed paper": the
// award, name, car, event and date only, each centred where the settings say.
// Returns the pages painted; 0 for no awards or a device that cannot be painted.
int paintCertificates(
    QPagedPaintDevice &device, const std::vector<Award> &awards, const CertificateDesign &design);
Printable printableCertificates(const std::vector<Award> &awards, const CertificateDesign &design);

// One page on plain paper to hold against the club's pre-printed sheets: a
// millimetre scale along the edges and a cross where each text would be
// centred, named with its position.
int paintCalibration(QPagedPaintDevice &device, const CertificateDesign &design);
Printable printableCalibration(const CertificateDesign &design);

// The certificates' font: Caladea (fonts-crosextra-caladea), embedded in the PDFs.
QString certificateFontFamily();

} // namespace hb
