#pragma once

#include "machine/destruction_cycle.h"

namespace app {

class TMainForm;

// The main window's side of a destruction run: the destruction window with
// its progress bar, placed over the main window, and the run's boxes.
class DestroyWindowObserver final : public machine::DestructionObserver {
public:
    explicit DestroyWindowObserver(TMainForm& form);

    void showDestroyWindow() override;
    void progressStep(int StepCount, int barPosition) override;
    void hideDestroyWindow() override;
    void outcomeKnown(const machine::DestroyOutcome& outcome) override;
    void closeDestroyWindow() override;
    void showBox(platform::MessageBoxes::Kind kind, const QString& text) override;
    void ShowUsbInterfaceError() override;

private:
    TMainForm& m_form;
};

} // namespace app
