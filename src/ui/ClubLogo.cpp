/*
 * Keeps the club logo as a single PNG under the data root: reading, importing and removing it all
 * go through the same path. An import decodes the picture, limits its size and encodes it in
 * memory before the stored file is touched, so a picture that fails on the way leaves the earlier
 * logo in place.
 */
#include "ui/ClubLogo.h"

#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/FileError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

namespace hb {

namespace {

QString logoPath(const DataRoot &root)
{
    return root.data(files::clubLogo);
}

} // namespace

ClubLogo readClubLogo(const DataRoot &root)
{
    ClubLogo logo;
    const QString path = logoPath(root);
    if (!QFile::exists(path))
        return logo;
    QImageReader reader(path);
    logo.image = reader.read();
    if (logo.image.isNull())
        logo.problem = QStringLiteral("The club logo %1 could not be read (%2); the pages print without it.")
                           .arg(QDir::toNativeSeparators(path), reader.errorString());
    return logo;
}

Status importClubLogo(const DataRoot &root, const QString &source)
{
    QImageReader reader(source);
    // Invalid when the format cannot tell its size before decoding; the picture is then scaled
    // after reading instead. The scaled size must be set before read() to have an effect. A 4000
    // by 3000 photo is read as 1000 by 750, and a 200 by 100 SVG as 1000 by 500, while a 200 by
    // 100 PNG keeps its size.
    const QSize size = reader.size();
    // A vector picture is drawn at the largest size allowed, not at its nominal one.
    if (size.isValid()
        && (size.width() > LogoLargestSide || size.height() > LogoLargestSide || reader.format() == "svg"))
        reader.setScaledSize(size.scaled(LogoLargestSide, LogoLargestSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return Error { QDir::toNativeSeparators(source),
            QStringLiteral("is not a picture Heatboard can read (%1)").arg(reader.errorString()) };
    if (image.width() > LogoLargestSide || image.height() > LogoLargestSide)
        image = image.scaled(LogoLargestSide, LogoLargestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG"))
        return Error { QDir::toNativeSeparators(source), QStringLiteral("could not be turned into a PNG") };
    return writeFileAtomic(logoPath(root), png.data());
}

Status removeClubLogo(const DataRoot &root)
{
    QFile file(logoPath(root));
    // No file counts as success, so removing twice is no error.
    if (file.exists() && !file.remove())
        return fileError(logoPath(root), QStringLiteral("could not be removed (%1)").arg(file.errorString()));
    return {};
}

} // namespace hb
