#ifndef TAVIK_EDITOR_GENERICPARAMCONFIGVIEW_H
#define TAVIK_EDITOR_GENERICPARAMCONFIGVIEW_H

// The setting of one generic parameter in an instance starter: the flag
// "defaultUsed" and the expression "value", which can be edited only while
// the default is not used. Both record on the setting's one history.

#include "editor/items/BooleanView.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "model/scene/GenericParamConfig.h"

namespace Tavik {

class GenericParamConfigView : public EditorPanel<GenericParamConfig>
{
public:
    struct DefaultUsed : MemberOf<GenericParamConfig, Boolean>
    {
        static constexpr char const* name = "defaultUsed";
        static Boolean* of(GenericParamConfig* setting) { return setting->getDefaultUsed(); }
    };
    // A constant: no names and no functions of a scope.
    struct Value : MemberOf<GenericParamConfig, VarExpr>
    {
        static constexpr char const* name = "value";
        static VarExpr* of(GenericParamConfig* setting) { return setting->getValue(); }
    };
    using EditDefaultUsedCommand = MemberEditCommand<DefaultUsed>;

    GenericParamConfigView(wxWindow* parent, GenericParamConfig* model,
                           UndoManagerBase<GenericParamConfig>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    BooleanView* getDefaultUsedEditor() const { return defaultUsed.getEditor(); }
    VarExprView* getValueEditor() const { return value.getEditor(); }
    // Enabled exactly while the default is not used.
    wxPanel* getValueField() const { return value.getField(); }

private:
    MemberEditor<DefaultUsed> defaultUsed;
    MemberEditor<Value> value;
};

using GenericParamConfigViewValidator = CheckValidator<GenericParamConfig>;

} // namespace Tavik

#endif
