#pragma once

#include "files/DataRoot.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace hb::test {

// A fresh data root in a temporary folder, with every folder of the tree.
// seed() also writes the files a fresh install gets.
class TestRoot {
public:
    TestRoot();
    const DataRoot &root() const { return m_root; }
    void seed();
    // Writes a file under data/ (relative path) with exactly these bytes.
    void write(const QString &relative, const QByteArray &bytes) const;
    // The bytes of a file under data/, or "<missing>" when it does not exist.
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    DataRoot m_root;
};

// A file of the test fixtures in tests/data (HEATBOARD_SOURCE_DIR is set by CTest).
QByteArray fixture(const QString &relative);
QString fixturePath(const QString &relative);
// Every file of a fixture folder (e.g. "day/end") into root, at the same relative paths.
void copyFixtureTree(const TestRoot &root, const QString &folder);

} // namespace hb::test
