#pragma once

#include <string_view>

#include "platform/Dialog.h"
#include "platform/Window.h"

namespace platform {

// The window of an open modal dialog: its static texts, icon and frames drawn from the template,
// its push buttons real buttons. Any of its buttons, or its system menu's Close, ends it.
class DialogWindow : public Window {
public:
    DialogWindow(Desktop& desktop, Window& owner, const DialogTemplate& dialog);

    const DialogTemplate& Template() const { return template_; }
    void Paint(DeviceContext& dc) override;
    void OnCommand(int command, Button* fromButton) override;
    void OnCloseRequest() override;

private:
    DialogTemplate template_;
};

// Dialog units to a pixel rectangle of the dialog's client area.
Rect DialogUnitsToPixels(int x, int y, int width, int height);

// The narrowest client width, in dialog units, of a dialog whose caption bar shows caption whole.
int DialogWidthForCaption(std::string_view caption);

}  // namespace platform
