#include "event/registry/EmptyGroups.h"

#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/RecordReader.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

bool EmptyGroups::empty(int code) const
{
    switch (code) {
    case 2: return group2;
    case 3: return group3;
    case 4: return group4;
    case 5: return openClass;
    default: return false;
    }
}

QString emptyGroupsPath(const DataRoot &root)
{
    return root.data(files::noGroupFlags);
}

QByteArray composeEmptyGroups(const EmptyGroups &e)
{
    const auto flag = [](bool empty) { return Field::number(empty ? 1 : 0); };
    return RecordWriter()
        .record({ flag(e.group2), flag(e.group3), flag(e.group4), flag(e.openClass) })
        .take();
}

Status writeEmptyGroups(const DataRoot &root, const EmptyGroups &empty)
{
    return writeFileAtomic(emptyGroupsPath(root), composeEmptyGroups(empty));
}

Result<EmptyGroups> readEmptyGroups(const DataRoot &root)
{
    const QString path = emptyGroupsPath(root);
    const QString shown = QDir::toNativeSeparators(path);
    if (!fileExists(path))
        return Error { shown,
            QStringLiteral("the empty-group flags file was not found, so the flags "
                           "were not read (the set-up window writes it)") };
    // Four numbers: a conversion from UTF-8 cannot change what they say.
    const Result<TextContent> text = readTextFile(path);
    if (!text)
        return Error { shown, text.error().reason };
    RecordReader reader(text->bytes);
    bool flags[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (reader.atEnd())
            return Error { shown,
                QStringLiteral("it holds %1 of its 4 empty-group flags; the flags were "
                               "not read")
                    .arg(i) };
        flags[i] = reader.integer() != 0;
    }
    if (reader.malformed())
        return Error { shown,
            QStringLiteral("its empty-group flags are not numbers; the flags were not read") };
    return EmptyGroups { flags[0], flags[1], flags[2], flags[3] };
}

EmptyGroups emptyGroupsOrNone(const DataRoot &root)
{
    const Result<EmptyGroups> read = readEmptyGroups(root);
    return read ? *read : EmptyGroups {};
}

} // namespace hb
