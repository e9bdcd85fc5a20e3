#pragma once

#include "app_fixture.h"

#include "app/main_form.h"
#include "app/station_session.h"

#include "machine/emulator/emulated_bridge_driver.h"
#include "machine/emulator/machine_emulator.h"
#include "machine/ui/destroy_form.h"
#include "machine/ui/machine_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

// The real main window as the program builds it, with its notice and
// destruction windows, on fake platform parts and machines emulated on the
// fake clock. Tests find its controls by object name and work them as the
// operator does; what the station holds they read from its session.
struct WindowRig {
    InstalledFakes fakes;
    machine::emulator::MachineEmulator emulator{fakes.clock};
    machine::emulator::EmulatedBridgeDriver bridge{emulator};
    // Windows go before the fakes they use; the main window goes first.
    std::unique_ptr<TDestroyForm> destroyForm;
    std::unique_ptr<TMachineForm> notice;
    std::unique_ptr<app::TMainForm> form;

    WindowRig() { platform::services().bridge = &bridge; }
    ~WindowRig()
    {
        fakes.clock.onAdvance = nullptr;
        form.reset();
        notice.reset();
        destroyForm.reset();
    }
    WindowRig(const WindowRig&) = delete;
    WindowRig& operator=(const WindowRig&) = delete;

    // The main window, handed the other windows (the notice and destruction
    // windows unless `others` names its own).
    app::TMainForm& build(app::TMainForm::OtherWindows others = {})
    {
        destroyForm = std::make_unique<TDestroyForm>();
        notice = std::make_unique<TMachineForm>();
        form = std::make_unique<app::TMainForm>();
        if (!others.DestroyForm)
            others.DestroyForm = destroyForm.get();
        if (!others.MachineForm)
            others.MachineForm = notice.get();
        form->setOtherWindows(others);
        form->move(40, 30);
        return *form;
    }

    app::StationSession& session() const { return form->session(); }

    machine::emulator::EmulatedMachine& addMachine(const QByteArray& usbSerial = "FT5NB2X1")
    {
        return emulator.addMachine(usbSerial);
    }

    // A control of the main window by its object name; the test stops when
    // there is none.
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        T* found = form->findChild<T*>(name);
        if (!found)
            qFatal("the main window has no control %s", qPrintable(name));
        return found;
    }
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return control<T>(QString::fromLatin1(name));
    }

    bool enabled(const char* name) const { return control(name)->isEnabled(); }

    // A click with the mouse, as on the screen; a disabled button ignores it.
    void click(const char* name) const { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    // A menu command.
    void trigger(const char* name) const { control<QAction>(name)->trigger(); }
    // Types over whatever the edit (or the Type list) holds.
    void type(const char* name, const QString& text) const
    {
        QWidget* target = control(name);
        auto* edit = qobject_cast<QLineEdit*>(target);
        if (auto* list = qobject_cast<QComboBox*>(target))
            edit = list->lineEdit();
        if (!edit)
            qFatal("%s takes no typing", name);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // The main window becomes the active window (again), as when the
    // operator comes back to it.
    void activate() const
    {
        if (QApplication::activeWindow() == form.get()) {
            QWidget other;
            other.show();
            other.activateWindow();
            QTest::qWaitForWindowActive(&other);
        }
        form->show();
        form->activateWindow();
        QTest::qWaitForWindowActive(form.get());
    }
};
