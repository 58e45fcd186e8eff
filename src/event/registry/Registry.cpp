#include "event/registry/Registry.h"

#include "files/DataFiles.h"
#include "files/RecordReader.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

QString deletedMark()
{
    return QStringLiteral("DELETE");
}

bool isDroppedOnSave(const QString &name)
{
    // Exact comparison: only the mark and the upper-cased "NO CAR" are dropped.
    return name.isEmpty() || name == deletedMark() || name == QLatin1String("NO CAR");
}

QString registryPath(const DataRoot &root)
{
    return root.data(files::registry);
}

Registry savedForm(const Registry &entries)
{
    Registry out;
    out.reserve(entries.size());
    for (const RegistryEntry &e : entries) {
        if (isDroppedOnSave(e.name))
            continue;
        out.push_back({ e.name.toUpper(), e.carNumber, e.groupCode });
    }
    return out;
}

namespace {

RecordWriter registryRecords(const Registry &entries)
{
    RecordWriter w;
    for (const RegistryEntry &e : savedForm(entries))
        w.record({ Field::text(e.name), Field::text(e.carNumber), Field::number(e.groupCode) });
    return w;
}

} // namespace

QByteArray composeRegistry(const Registry &entries)
{
    return registryRecords(entries).take();
}

RegistryRead parseRegistry(const QByteArray &bytes, const QString &pathForMessages)
{
    RegistryRead read;
    RecordReader r(bytes);
    int firstBadLine = 0;
    while (!r.atEnd()) {
        const int line = r.line();
        const bool wasMalformed = r.malformed();
        RegistryEntry e;
        e.name = r.text();
        e.carNumber = r.text();
        e.groupCode = r.integer();
        if (!wasMalformed && r.malformed())
            firstBadLine = line;
        read.entries.push_back(std::move(e));
    }
    if (firstBadLine > 0)
        read.notes.append(QStringLiteral("%1 is not all in the expected form (first near line %2); "
                                         "the racers were read as well as they could be.")
                              .arg(QDir::toNativeSeparators(pathForMessages))
                              .arg(firstBadLine));
    return read;
}

Result<RegistryRead> readRegistry(const QString &path)
{
    // A fresh install may have no registry yet: that is an empty registry.
    Result<TextContent> text = readTextFileOrEmpty(path);
    if (!text)
        return text.error();
    RegistryRead read = parseRegistry(text->bytes, path);
    if (!text->notice.isEmpty())
        read.notes.prepend(text->notice);
    if (read.entries.size() > static_cast<size_t>(RegistryCapacity))
        read.notes.append(QStringLiteral("The registry holds %1 racers, more than the %2 it is made for; "
                                         "all are kept, but no racer can be added.")
                              .arg(read.entries.size())
                              .arg(RegistryCapacity));
    return read;
}

Status writeRegistry(const QString &path, const Registry &entries)
{
    RecordWriter w = registryRecords(entries);
    if (!w.refusal().isEmpty())
        return fileError(path, w.refusal() + QStringLiteral("; the registry was left as it was"));
    return writeFileAtomic(path, w.take());
}

} // namespace hb
