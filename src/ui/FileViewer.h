#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace hb {

struct ViewedFile;

// A read-only window on one of the day's text files, read as Heatboard wrote
// it (single-byte, CR LF) or as an editor left it (UTF-8), in a fixed-width
// font so the columns of the lane sheets and the results line up. It prints
// the file, saves it as a PDF and hands it to the desktop's own program.
class FileViewer : public QWidget {
    Q_OBJECT
public:
    using Opener = std::function<bool(const QString &path)>;

    // opener: how "Open in another program" opens the file (the desktop's viewer).
    FileViewer(const QString &path, Opener opener, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    // Reads the file again (an icon used again shows what the file holds now).
    void reload();
    // What the viewer says under the text: a missing file, a failed open, a saved PDF.
    QString message() const;

    // The site texts at the head of each printed page: set at start and when they change.
    static void setPageHeading(const QString &heading);
    static QString currentPageHeading();

    // Files up to this size are read at once; larger ones off the window's thread.
    static constexpr qint64 ReadAtOnceBytes = 256 * 1024;

signals:
    // The file's text (or why there is none) is on the screen.
    void fileShown();

private:
    void showFile(const ViewedFile &f);
    void print();
    void savePdf();
    void openElsewhere();
    void say(const QString &text);

    QString m_path;
    Opener m_opener;
    QStringList m_lines;
    quint64 m_reading = 0; // which reading of the file is the one to show
    QLabel *m_fileName = nullptr; // ViewerFileName
    QLabel *m_folder = nullptr; // ViewerFolder
    QPlainTextEdit *m_text = nullptr; // ViewerText
    QLabel *m_message = nullptr; // ViewerMessage
    QPushButton *m_print = nullptr; // ViewerPrint
    QPushButton *m_savePdf = nullptr; // ViewerSavePdf
    QPushButton *m_openElsewhere = nullptr; // ViewerOpenElsewhere
    QPushButton *m_close = nullptr; // ViewerClose
};

} // namespace hb
