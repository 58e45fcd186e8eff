#include "event/NoGroupFlags.h"
#include "event/RaceState.h"

#include "files/DataFiles.h"
#include "files/RecordReader.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

QString noGroupFlagsPath(const DataRoot &root)
{
    return root.data(files::noGroupFlags);
}

Status ReadNoGroupFlags(const DataRoot &root, RaceState &state)
{
    const QString path = noGroupFlagsPath(root);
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
    long long flags[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (reader.atEnd())
            return Error { shown,
                QStringLiteral("it holds %1 of its 4 empty-group flags; the flags were "
                               "not read")
                    .arg(i) };
        flags[i] = reader.integer();
    }
    if (reader.malformed())
        return Error { shown,
            QStringLiteral("its empty-group flags are not numbers; the flags were not read") };
    state.NoGroup2 = static_cast<int>(flags[0]);
    state.NoGroup3 = static_cast<int>(flags[1]);
    state.NoGroup4 = static_cast<int>(flags[2]);
    state.NoGroup5 = static_cast<int>(flags[3]);
    return {};
}

} // namespace hb
