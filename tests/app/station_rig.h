#pragma once

#include "app_fixture.h"

#include "app/panel_fields.h"
#include "app/station_session.h"

#include "cvlib/cv_ini_file.h"
#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"

#include <QObject>

#include <memory>

// The station without its windows, as the program starts it: fake platform
// parts, machines emulated on the fake clock, and a session on the database
// in the fake roaming folder. The settings component carries the main
// window's name, so the settings file has the sections the program writes.
// What the session shows of a run (its destruction window, the bar, the busy
// cursor) is recorded here.
struct StationRig {
    InstalledFakes fakes;
    machine::emulator::MachineEmulator emulator{fakes.clock};
    machine::emulator::EmulatedBridgeDriver bridge{emulator};
    QObject settingsOwner;
    std::unique_ptr<cvlib::TCvIniFile> settings;
    std::unique_ptr<app::StationSession> session;

    bool destroyWindowShown = false;
    // Where the progress bar stood, each position once, as a bar shows them.
    QList<int> barPositions;
    bool machineTalking = false;

    StationRig()
    {
        platform::services().bridge = &bridge;
        settingsOwner.setObjectName(QStringLiteral("MainForm"));
    }
    ~StationRig()
    {
        fakes.clock.onAdvance = nullptr;
        session.reset();
        settings.reset();
    }
    StationRig(const StationRig&) = delete;
    StationRig& operator=(const StationRig&) = delete;

    // The session made and started as the main window makes and starts it.
    app::StationSession& start()
    {
        settings = std::make_unique<cvlib::TCvIniFile>(&settingsOwner);
        settings->setObjectName(QStringLiteral("CvIniFile"));
        settings->setIniFolder(QStringLiteral("TOLM"));
        session = std::make_unique<app::StationSession>(*settings);
        settings->Loaded();
        QObject::connect(session.get(), &app::StationSession::destroyWindowChanged, [this](bool shown) {
            destroyWindowShown = shown;
            if (shown)
                moveBar(0);
        });
        QObject::connect(session.get(), &app::StationSession::destroyProgress, [this](int position) { moveBar(position); });
        QObject::connect(session.get(), &app::StationSession::machineExchangeChanged,
                         [this](bool talking) { machineTalking = talking; });
        session->start();
        return *session;
    }

    void moveBar(int position)
    {
        if (barPositions.isEmpty() || barPositions.last() != position)
            barPositions.append(position);
    }

    machine::emulator::EmulatedMachine& addMachine(const QByteArray& usbSerial = "FT5NB2X1")
    {
        return emulator.addMachine(usbSerial);
    }

    // Typing into the panel: each field gets its own name as text.
    void fillEntries()
    {
        for (const records::RecordField field : app::UserFields() + app::MediaInfoFields())
            session->setField(field, QString::fromLatin1(app::panelField(field).objectName).mid(4));
    }
};
