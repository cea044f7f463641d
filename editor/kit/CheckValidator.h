#ifndef TAVIK_EDITOR_CHECKVALIDATOR_H
#define TAVIK_EDITOR_CHECKVALIDATOR_H

// The validator of every panel: when the dialog that holds the panel is
// confirmed, it runs the check of the panel's model; a failure is shown in
// the "Message" box with the error icon and keeps the dialog open. Nothing is
// transferred: panels follow their model through notifications.
//
//   using FooViewValidator = CheckValidator<Foo>;
//   panel->SetValidator(FooViewValidator(foo));
//
// A family whose validators share a base (ActionViewValidator) names it as
// the second argument: CheckValidator<DestroyAction, ActionViewValidator>.

#include <wx/validate.h>

#include <functional>

namespace Tavik {

class CheckValidatorBase : public wxValidator
{
public:
    CheckValidatorBase() = default;
    template <class X> explicit CheckValidatorBase(X*) {}

    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }

protected:
    // Runs `check`; a failure is shown over `parent` and answers false.
    static bool passes(std::function<void()> const& check, wxWindow* parent);
};

template <class X, class Base = CheckValidatorBase> class CheckValidator : public Base
{
public:
    explicit CheckValidator(X* model) : Base(model), model(model) {}

    wxObject* Clone() const override { return new CheckValidator(*this); }
    bool Validate(wxWindow* parent) override
    {
        return this->passes([this] { model->check(); }, parent);
    }

    X* getModel() const { return model; }

private:
    X* model;
};

} // namespace Tavik

#endif
