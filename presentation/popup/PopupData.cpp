/*
 * Builds a popup's contents and lists its fields by name for a field table. The choice of
 * constructor sets showNo: passing a decline caption makes it true, leaving it out makes it false
 * with btnNo empty. The receiver is held through a weak reference, so the data does not keep it
 * alive.
 */
#include "presentation/popup/PopupData.h"

#include <utility>

namespace Core::UI {

PopupData::PopupData(KelCommon::Core::IModel* receiver, std::string titleText, std::string messageText,
                     std::string yes, std::string no)
    : context(engine::WeakRef<KelCommon::Core::IModel>::To(receiver)),
      title(std::move(titleText)),
      message(std::move(messageText)),
      btnYes(std::move(yes)),
      showNo(true),
      btnNo(std::move(no)) {}

PopupData::PopupData(KelCommon::Core::IModel* receiver, std::string titleText, std::string messageText,
                     std::string yes)
    : context(engine::WeakRef<KelCommon::Core::IModel>::To(receiver)),
      title(std::move(titleText)),
      message(std::move(messageText)),
      btnYes(std::move(yes)),
      showNo(false) {}

// Data filled through this table bypasses the two constructors above: showNo starts false, so a
// btnNo caption needs showNo set as well.
void PopupData::DescribeFields(engine::FieldTable<PopupData>& table) {
    table.Field("context", &PopupData::context)
        .Field("title", &PopupData::title)
        .Field("message", &PopupData::message)
        .Field("btnYes", &PopupData::btnYes)
        .Field("showNo", &PopupData::showNo)
        .Field("btnNo", &PopupData::btnNo);
}

}  // namespace Core::UI
