// A source that builds a path from a folder of its own spelling.
#include "files/DataRoot.h"

QString clipPath(const hb::DataRoot &root, const QString &name)
{
    return root.path(QStringLiteral("WavFiles/") + name); // a comment naming "x.wav" is fine
}
