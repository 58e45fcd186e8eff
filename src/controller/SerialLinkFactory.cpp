#include "controller/SerialLinkFactory.h"

namespace hb {

namespace {
// Placeholder until the serial link lands: never opens.
class UnavailableLink final : public ControllerLink {
public:
    explicit UnavailableLink(QString device) : m_device(std::move(device)) {}
    bool ensureOpen() override
    {
        emit problem(QStringLiteral("The track controller on %1 cannot be used yet.").arg(m_device));
        return false;
    }
    bool send(const QByteArray &) override { return ensureOpen(); }
    bool isOpen() const override { return false; }
    void close() override {}
    QString deviceName() const override { return m_device; }
    void setReading(bool) override {}

private:
    QString m_device;
};
} // namespace

std::unique_ptr<ControllerLink> makeSerialLink(const QString &device, Clock &)
{
    return std::make_unique<UnavailableLink>(device);
}

} // namespace hb
