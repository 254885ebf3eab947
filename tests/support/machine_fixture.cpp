/*
 * Runs a machine window inside a temporary working directory with virtual time, and captures its
 * messages and its program end in the fixture's public fields. The clock and both hooks exist
 * before the window is made, and the previous directory comes back last.
 */
#include "support/machine_fixture.h"

#include "platform/program_end.h"
#include "platform/sound.h"

namespace krovel::testing {

MachineFixture::MachineFixture() : m_previousDir(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
    m_clock = std::make_unique<platform::VirtualClock>();
    platform::setMessagePresenter([this](const platform::Message& m) { messages.push_back(m); });
    platform::setProgramEndHandler([this](int status) {
        programEnded = true;
        exitStatus = status;
    });
    m_window = std::make_unique<krovel>();
}

MachineFixture::~MachineFixture() {
    // The window goes first, while the clock and hooks it may still use during its teardown are in
    // place.
    m_window.reset();
    m_clock.reset();
    platform::setMessagePresenter({});
    platform::setProgramEndHandler({});
    platform::StopSound();
    QDir::setCurrent(m_previousDir);
}

void MachineFixture::start() { m_window->Form_Load(); }

void MachineFixture::writePlayer(const QString& name, const PlayerRecord& record) {
    QString error;
    // A failed write stops the whole test run at once through qFatal.
    if (!SavePlayerRecord(filePath(name), record, &error)) qFatal("cannot write %s: %s", qPrintable(name), qPrintable(error));
}

void MachineFixture::playWithStops(int button, std::array<int, 6> stops) {
    m_window->setForcedStops(stops);
    m_window->play[button]->press();
}

}  // namespace krovel::testing
