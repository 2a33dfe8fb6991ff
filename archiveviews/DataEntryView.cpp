#include "archiveviews/DataEntryView.h"

#include "shell/ViewState.h"

namespace archiveviews {

DataEntryView::DataEntryView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Enter New Data") {
    state().activeView = shell::kDataEntry;
    AddButton(1000, "Save New Data and Exit", 353, 140, 279, 80);
    AddButton(1017, "Exit without Saving", 353, 356, 279, 80);
    SetViewAttributes("menu_3");
}

void DataEntryView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

void DataEntryView::OnLeftButtonDown(platform::Point client) {
    (void)client;
}

void DataEntryView::DrawPanel(int privateCommand) {
    (void)privateCommand;
}

}  // namespace archiveviews
