/*
 * Keeps the certificate style and the field positions for pre-printed paper in an INI file under
 * the data root. Reading starts from the defaults of CertificateSettings and replaces only what
 * the file holds in usable form, so a missing or damaged value is no error. Writing stores every
 * value and reports a failure. Both directions build their keys from the same tables, which keeps
 * them in step.
 */
#include "event/report/CertificateSettings.h"

#include "files/DataFiles.h"
#include "files/FileError.h"

#include <QSettings>

namespace hb {

namespace {

// Indexed in step with positionsMm. The words are part of the stored keys, as in
// preprinted/nameXMm, so changing one leaves positions already saved unread.
const char *const FieldKeys[CertificateFieldCount] = { "award", "name", "car", "event", "date" };
constexpr double LargestMm = 300;

QString settingsPath(const DataRoot &root)
{
    return root.data(files::certificateSettings);
}

// The word stored in the file, kept apart from the styleName text, which can be reworded without
// touching saved settings.
QString styleKey(CertificateStyle s)
{
    switch (s) {
    case CertificateStyle::Plain: return QStringLiteral("plain");
    case CertificateStyle::PrePrinted: return QStringLiteral("preprinted");
    default: return QStringLiteral("classic");
    }
}

} // namespace

QString styleName(CertificateStyle style)
{
    switch (style) {
    case CertificateStyle::Plain: return QStringLiteral("Plain");
    case CertificateStyle::PrePrinted: return QStringLiteral("Pre-printed paper");
    default: return QStringLiteral("Classic");
    }
}

QString fieldName(CertificateField field)
{
    switch (field) {
    case CertificateField::Award: return QStringLiteral("Award");
    case CertificateField::Name: return QStringLiteral("Name");
    case CertificateField::Car: return QStringLiteral("Car");
    case CertificateField::Event: return QStringLiteral("Event");
    default: return QStringLiteral("Date");
    }
}

CertificateSettings readCertificateSettings(const DataRoot &root)
{
    CertificateSettings s;
    QSettings ini(settingsPath(root), QSettings::IniFormat);
    const QString style = ini.value(QStringLiteral("style")).toString();
    for (CertificateStyle c :
        { CertificateStyle::Classic, CertificateStyle::Plain, CertificateStyle::PrePrinted }) {
        // A missing or unknown word matches none of the three, and the default style stays.
        if (style == styleKey(c))
            s.style = c;
    }
    for (int f = 0; f < CertificateFieldCount; ++f) {
        const QString base = QStringLiteral("preprinted/") + QLatin1String(FieldKeys[f]);
        bool okX = false;
        bool okY = false;
        const double x = ini.value(base + QStringLiteral("XMm")).toDouble(&okX);
        const double y = ini.value(base + QStringLiteral("YMm")).toDouble(&okY);
        // A position is taken only as a pair: with X 120 and Y 310 both are ignored and the field
        // keeps its default place. A missing or non-numeric value fails the same way, through okX
        // or okY.
        if (okX && okY && x >= 0 && x <= LargestMm && y >= 0 && y <= LargestMm)
            s.positionsMm[size_t(f)] = QPointF(x, y);
    }
    return s;
}

Status writeCertificateSettings(const DataRoot &root, const CertificateSettings &settings)
{
    // QSettings saves the file whole through a temporary file and a rename.
    QSettings ini(settingsPath(root), QSettings::IniFormat);
    ini.setValue(QStringLiteral("style"), styleKey(settings.style));
    for (int f = 0; f < CertificateFieldCount; ++f) {
        const QString base = QStringLiteral("preprinted/") + QLatin1String(FieldKeys[f]);
        ini.setValue(base + QStringLiteral("XMm"), settings.positionsMm[size_t(f)].x());
        ini.setValue(base + QStringLiteral("YMm"), settings.positionsMm[size_t(f)].y());
    }
    // Forces the write now, so that status() can tell whether it worked. Left to the destructor,
    // the write would come after the result had been decided.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return fileError(settingsPath(root), QStringLiteral("could not be saved"));
    return {};
}

} // namespace hb
