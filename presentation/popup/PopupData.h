#pragma once

#include <string>

#include "core/interfaces/IPopup.h"
#include "core/registry/IModel.h"
#include "engine/base/Trackable.h"
#include "engine/prefab/FieldTable.h"

namespace Core::UI {

// What a popup shows and who hears the answer. With a decline caption the popup offers two
// buttons; without one only the accept button.
struct PopupData {
    engine::WeakRef<KelCommon::Core::IModel> context;
    std::string title;
    std::string message;
    std::string btnYes;
    bool showNo = false;
    std::string btnNo;

    PopupData() = default;
    PopupData(KelCommon::Core::IModel* receiver, std::string titleText, std::string messageText,
              std::string yes, std::string no);
    PopupData(KelCommon::Core::IModel* receiver, std::string titleText, std::string messageText,
              std::string yes);

    static void DescribeFields(engine::FieldTable<PopupData>& table);
};

}  // namespace Core::UI
