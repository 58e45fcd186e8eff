#include "ui/FileViewer.h"

#include "files/ViewedFile.h"
#include "ui/ControlNames.h"
#include "ui/Printable.h"
#include "ui/PrintedText.h"
#include "ui/ProblemInk.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>
#include <QVBoxLayout>
#include <QtMath>

namespace hb {

namespace {
QString &pageHeading()
{
    static QString heading;
    return heading;
}

// Asks for room for a lane sheet's 101 characters, or for the file's widest
// line (the results log's heat rows run on to the third lane's speed), and a
// screenful of lines; the window opens as large as that, or as the screen allows.
class FileText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        const int frame = 2 * frameWidth() + qCeil(2 * document()->documentMargin()) + cursorWidth()
            + verticalScrollBar()->sizeHint().width();
        const int text = qMax(fm.horizontalAdvance(QLatin1Char('M')) * 106, widestLine(fm) + frame);
        return QSize(text, fm.lineSpacing() * 30);
    }

private:
    // Measured once for each text the box is given.
    int widestLine(const QFontMetrics &fm) const
    {
        if (m_measuredRevision != document()->revision() || m_measuredFont != font()) {
            m_widest = 0;
            for (QTextBlock line = document()->firstBlock(); line.isValid(); line = line.next())
                m_widest = qMax(m_widest, fm.horizontalAdvance(line.text()));
            m_measuredRevision = document()->revision();
            m_measuredFont = font();
        }
        return m_widest;
    }

    mutable int m_widest = 0;
    mutable int m_measuredRevision = -1;
    mutable QFont m_measuredFont;
};

QLabel *plainLabel(QLatin1StringView name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
} // namespace

void FileViewer::setPageHeading(const QString &heading)
{
    pageHeading() = heading;
}

QString FileViewer::currentPageHeading()
{
    return pageHeading();
}

FileViewer::FileViewer(const QString &path, Opener opener, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_path(path)
    , m_opener(std::move(opener))
{
    namespace n = names::fileViewer;
    setObjectName(n::window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(path).fileName());

    QWidget *content = scrollingContent(this);
    auto *layout = new QVBoxLayout(content);
    m_fileName = plainLabel(n::fileName, content);
    QFont bold = m_fileName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_fileName->setFont(bold);
    m_folder = plainLabel(n::folder, content);
    m_text = new FileText(content);
    m_text->setObjectName(n::text);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setAccessibleName(QStringLiteral("File content"));
    const QFontMetrics fm(m_text->font());
    m_text->setMinimumSize(fm.horizontalAdvance(QLatin1Char('M')) * 40, fm.lineSpacing() * 6);
    m_message = plainLabel(n::message, content);
    m_message->setWordWrap(true);
    inkAsProblem(m_message);
    m_message->setVisible(false);

    auto button = [content](QLatin1StringView name, const QString &caption) {
        auto *b = new QPushButton(caption, content);
        b->setObjectName(name);
        return b;
    };
    m_print = button(n::print, QStringLiteral("Print..."));
    m_savePdf = button(n::savePdf, QStringLiteral("Save as PDF..."));
    m_openElsewhere = button(n::openElsewhere, QStringLiteral("Open in another program"));
    m_close = button(n::close, QStringLiteral("Close"));
    connect(m_print, &QPushButton::clicked, this, &FileViewer::print);
    connect(m_savePdf, &QPushButton::clicked, this, &FileViewer::savePdf);
    connect(m_openElsewhere, &QPushButton::clicked, this, &FileViewer::openElsewhere);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : { m_print, m_savePdf, m_openElsewhere })
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_close);

    layout->addWidget(m_fileName);
    layout->addWidget(m_folder);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    reload();
}

void FileViewer::reload()
{
    const QFileInfo info(m_path);
    m_fileName->setText(info.fileName());
    m_folder->setText(QStringLiteral("In %1").arg(QDir::toNativeSeparators(info.absolutePath())));
    const quint64 reading = ++m_reading;
    // The day's files read in a moment; a large one is read off the window's
    // thread, so the window (and a heat on the console) never waits for it.
    if (info.size() <= ReadAtOnceBytes) {
        showFile(readStartForViewing(m_path));
        return;
    }
    m_lines.clear();
    m_text->clear();
    for (QPushButton *b : { m_print, m_savePdf, m_openElsewhere })
        b->setEnabled(false);
    say(QStringLiteral("Reading %1 (%2 MB)...")
            .arg(info.fileName())
            .arg(QString::number(double(info.size()) / (1024.0 * 1024.0), 'f', 1)));
    const QPointer<FileViewer> viewer(this);
    QThread *reader = QThread::create([viewer, path = m_path, reading] {
        ViewedFile f = readStartForViewing(path);
        QMetaObject::invokeMethod(
            qApp,
            [viewer, f = std::move(f), reading] {
                if (viewer && viewer->m_reading == reading) // not closed, nor read again meanwhile
                    viewer->showFile(f);
            },
            Qt::QueuedConnection);
    });
    reader->setObjectName(QStringLiteral("viewer-reader"));
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start(QThread::LowPriority);
}

void FileViewer::showFile(const ViewedFile &f)
{
    m_lines = f.lines;
    m_text->setPlainText(m_lines.join(u'\n'));
    m_message->clear();
    m_message->setVisible(false);
    const bool shown = f.problem.isEmpty();
    say(shown ? f.note : f.problem);
    m_print->setEnabled(shown);
    m_savePdf->setEnabled(shown);
    m_openElsewhere->setEnabled(shown);
    emit fileShown();
}

QString FileViewer::message() const
{
    return m_message->text();
}

void FileViewer::say(const QString &text)
{
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

void FileViewer::print()
{
    openPrintPreview(this, printableText({ QFileInfo(m_path).fileName(), m_lines }, pageHeading()));
}

void FileViewer::savePdf()
{
    const QString said
        = savePdfAsked(this, printableText({ QFileInfo(m_path).fileName(), m_lines }, pageHeading()));
    if (!said.isEmpty())
        say(said);
}

void FileViewer::openElsewhere()
{
    if (!m_opener || !m_opener(m_path))
        say(QStringLiteral("No program could be found to open %1.").arg(QDir::toNativeSeparators(m_path)));
    else
        say(QString());
}

} // namespace hb
