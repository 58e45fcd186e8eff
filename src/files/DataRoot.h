#pragma once

#include <QString>
#include <QStringList>

namespace hb {

// The one folder that holds the data tree, the sound clips and the manual.
// Paths below it keep their fixed spelling, named once in DataFiles.h.
class DataRoot {
public:
    DataRoot() = default;
    explicit DataRoot(QString rootDir);

    // --root DIR wins over HEATBOARD_ROOT, which wins over ~/heatboard.
    static DataRoot fromArguments(const QStringList &arguments);
    static QString defaultRoot();

    const QString &root() const { return m_root; }
    // A path under <root>/data, e.g. data(files::groupsResults).
    QString data(const QString &relative) const;
    // A path under <root>, e.g. path(files::manualPdf).
    QString path(const QString &relative) const;

    // Folders of the tree, relative to the root, in creation order.
    static const QStringList &folders();

private:
    QString m_root;
};

} // namespace hb
