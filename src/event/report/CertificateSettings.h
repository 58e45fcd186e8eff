#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QPointF>
#include <QString>

#include <array>

namespace hb {

enum class CertificateStyle {
    Classic, // a double border, the logo, every text
    Plain, // every text, no border
    PrePrinted, // the names and awards only, where the club's own paper leaves room
};

// The texts a certificate on pre-printed paper carries, each centred on its point.
enum class CertificateField { Award, Name, Car, Event, Date };
inline constexpr int CertificateFieldCount = 5;

struct CertificateSettings {
    CertificateStyle style = CertificateStyle::Classic;
    // Where each field's text is centred on the landscape page, in millimetres
    // from the paper's top left corner (Award, Name, Car, Event, Date).
    std::array<QPointF, CertificateFieldCount> positionsMm { QPointF(148.5, 70), QPointF(148.5, 100),
        QPointF(148.5, 115), QPointF(148.5, 150), QPointF(148.5, 165) };

    QPointF position(CertificateField f) const { return positionsMm[size_t(f)]; }
    bool operator==(const CertificateSettings &) const = default;
};

// The style's name as the Print and Export window offers it: "Classic",
// "Plain", "Pre-printed paper".
QString styleName(CertificateStyle style);
QString fieldName(CertificateField field);

// data/system/certificates.ini (QSettings INI). A missing file gives the
// defaults; a value out of the paper (0-300 mm) keeps its default.
CertificateSettings readCertificateSettings(const DataRoot &root);
Status writeCertificateSettings(const DataRoot &root, const CertificateSettings &settings);

} // namespace hb
