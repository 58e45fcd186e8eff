#include "race/ui/SoundControl.h"

namespace hb {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
};

// Placeholder until the sound buttons land.
SoundControl::SoundControl(const DataRoot &root, std::unique_ptr<SoundPlayer> player, QWidget *parent)
    : QGroupBox(QStringLiteral("Sound Control"), parent), m_root(root), m_player(std::move(player))
{
    setObjectName(QStringLiteral("SoundControl"));
}

SoundControl::~SoundControl() = default;

void SoundControl::VCNO(const QString &) {}

} // namespace hb
