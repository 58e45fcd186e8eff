#pragma once

#include <QByteArray>
#include <QString>

namespace hb {

// The data files hold single-byte text (Latin-1). A text editor may save one
// as UTF-8 instead, often with a byte-order mark in front: this tells the
// forms apart and gives the content in the files' own form.
struct SingleByteForm {
    enum class Found {
        SingleByte, // Latin-1 (or plain ASCII) already
        Utf8, // valid UTF-8 holding more than ASCII, every character storable
        Unstorable, // valid UTF-8 holding a character the files cannot hold
    };
    Found found = Found::SingleByte;
    QByteArray bytes; // the content in the files' own form, without a byte-order mark (empty when Unstorable)
    bool hadMark = false;
    QString character; // Unstorable: the first character outside the files' character set
    int line = 0; // Unstorable: the line it is on, from 1
};

SingleByteForm singleByteForm(const QByteArray &raw);

} // namespace hb
