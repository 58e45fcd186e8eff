#include "files/RecordWriter.h"

#include "files/TextCodec.h"

namespace hb {

bool RecordWriter::canCarry(const QString &text)
{
    return !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n'));
}

void RecordWriter::put(const Field &field)
{
    if (field.isText()) {
        // Callers check canCarry() where the text comes from the official; a quote
        // that still gets here would end the field early, so it is left out.
        QString t = field.textValue();
        t.remove(QLatin1Char('"'));
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
        if (m_refusal.isEmpty())
            m_refusal = storeRefusal(t);
        m_bytes += '"';
        m_bytes += encodeText(t);
        m_bytes += '"';
    } else {
        m_bytes += QByteArray::number(field.numberValue());
    }
}

RecordWriter &RecordWriter::record(std::initializer_list<Field> fields)
{
    bool first = true;
    for (const Field &f : fields) {
        if (!first)
            m_bytes += ',';
        put(f);
        first = false;
    }
    return endLine();
}

RecordWriter &RecordWriter::openFields(std::initializer_list<Field> fields)
{
    for (const Field &f : fields)
        openField(f);
    return *this;
}

RecordWriter &RecordWriter::openField(const Field &field)
{
    put(field);
    m_bytes += ',';
    return *this;
}

RecordWriter &RecordWriter::endLine()
{
    m_bytes += "\r\n";
    return *this;
}

} // namespace hb
