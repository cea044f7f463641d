#ifndef TAVIK_OBJECT_H
#define TAVIK_OBJECT_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

class Action;
class Animation;
class CollisionLayer;
class ConditionalAction;
class DestroyAction;
class GenericParam;
class Image;
class InfluencePort;
class LocalVar;
class NameString;
class NextAnimationChangeAction;
class ObjectRunner;
class Property;
class Sound;
class VarChangeAction;
class VarExpr;

// An object class of a scene: everything one kind of thing is made of.
class Object : public Linkable
{
public:
    Object();
    Object(Object const& other);
    Object& operator=(Object const& other);
    ~Object() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ObjectRunner* compile() const;
    virtual std::string represent() const;

    void copy(Object const& other);

    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    GenericParam* getGenericParamsItem(unsigned int index) const;
    GenericParam* getGenericParamsItem(std::string const& itemName) const;
    unsigned int getGenericParamsCount() const;
    GenericParam* getGenericParamsNewItem(unsigned int index);
    GenericParam* getGenericParamsNewItem();
    void removeGenericParamsItem(unsigned int index);
    void moveGenericParamsItem(unsigned int from, unsigned int to);
    GenericParam* cutGenericParamsItem(unsigned int index);
    void insertGenericParamsItem(unsigned int index, GenericParam* item);
    GenericParam* duplicateGenericParamsItem(unsigned int index);
    LocalVar* getLocalVarsItem(unsigned int index) const;
    LocalVar* getLocalVarsItem(std::string const& itemName) const;
    unsigned int getLocalVarsCount() const;
    LocalVar* getLocalVarsNewItem(unsigned int index);
    LocalVar* getLocalVarsNewItem();
    void removeLocalVarsItem(unsigned int index);
    void moveLocalVarsItem(unsigned int from, unsigned int to);
    LocalVar* cutLocalVarsItem(unsigned int index);
    void insertLocalVarsItem(unsigned int index, LocalVar* item);
    LocalVar* duplicateLocalVarsItem(unsigned int index);
    InfluencePort* getInfluencePortsItem(unsigned int index) const;
    InfluencePort* getInfluencePortsItem(std::string const& itemName) const;
    unsigned int getInfluencePortsCount() const;
    InfluencePort* getInfluencePortsNewItem(unsigned int index);
    InfluencePort* getInfluencePortsNewItem();
    void removeInfluencePortsItem(unsigned int index);
    void moveInfluencePortsItem(unsigned int from, unsigned int to);
    InfluencePort* cutInfluencePortsItem(unsigned int index);
    void insertInfluencePortsItem(unsigned int index, InfluencePort* item);
    InfluencePort* duplicateInfluencePortsItem(unsigned int index);
    CollisionLayer* getCollisionLayersItem(unsigned int index) const;
    CollisionLayer* getCollisionLayersItem(std::string const& itemName) const;
    unsigned int getCollisionLayersCount() const;
    CollisionLayer* getCollisionLayersNewItem(unsigned int index);
    CollisionLayer* getCollisionLayersNewItem();
    void removeCollisionLayersItem(unsigned int index);
    void moveCollisionLayersItem(unsigned int from, unsigned int to);
    CollisionLayer* cutCollisionLayersItem(unsigned int index);
    void insertCollisionLayersItem(unsigned int index, CollisionLayer* item);
    CollisionLayer* duplicateCollisionLayersItem(unsigned int index);
    Property* getPropertiesItem(unsigned int index) const;
    Property* getPropertiesItem(std::string const& itemName) const;
    unsigned int getPropertiesCount() const;
    Property* getPropertiesNewItem(unsigned int index);
    Property* getPropertiesNewItem();
    void removePropertiesItem(unsigned int index);
    void movePropertiesItem(unsigned int from, unsigned int to);
    Property* cutPropertiesItem(unsigned int index);
    void insertPropertiesItem(unsigned int index, Property* item);
    Property* duplicatePropertiesItem(unsigned int index);

    VarExpr* getDisplayX() { return displayX.get(); }
    VarExpr const* getDisplayX() const { return displayX.get(); }
    My::List<std::string> getDisplayXPossibleVarNames() const;
    VarExpr* getDisplayY() { return displayY.get(); }
    VarExpr const* getDisplayY() const { return displayY.get(); }
    My::List<std::string> getDisplayYPossibleVarNames() const;
    VarExpr* getDisplayXScale() { return displayXScale.get(); }
    VarExpr const* getDisplayXScale() const { return displayXScale.get(); }
    My::List<std::string> getDisplayXScalePossibleVarNames() const;
    VarExpr* getDisplayYScale() { return displayYScale.get(); }
    VarExpr const* getDisplayYScale() const { return displayYScale.get(); }
    My::List<std::string> getDisplayYScalePossibleVarNames() const;
    VarExpr* getDisplayRotation() { return displayRotation.get(); }
    VarExpr const* getDisplayRotation() const { return displayRotation.get(); }
    My::List<std::string> getDisplayRotationPossibleVarNames() const;
    VarExpr* getDisplayOpacity() { return displayOpacity.get(); }
    VarExpr const* getDisplayOpacity() const { return displayOpacity.get(); }
    My::List<std::string> getDisplayOpacityPossibleVarNames() const;
    VarExpr* getSoundVolume() { return soundVolume.get(); }
    VarExpr const* getSoundVolume() const { return soundVolume.get(); }
    My::List<std::string> getSoundVolumePossibleVarNames() const;

    Action* getBeforeEachStepActionsItem(unsigned int index) const;
    unsigned int getBeforeEachStepActionsCount() const;
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem(unsigned int index);
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem();
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem(unsigned int index);
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem();
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem(unsigned int index);
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem();
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem(unsigned int index);
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem();
    void removeBeforeEachStepActionsItem(unsigned int index);
    void moveBeforeEachStepActionsItem(unsigned int from, unsigned int to);
    My::IPoly<Action>* cutBeforeEachStepActionsItem(unsigned int index);
    void insertBeforeEachStepActionsItem(unsigned int index, My::IPoly<Action>* item);
    Action* duplicateBeforeEachStepActionsItem(unsigned int index);

    Animation* getAnimationsItem(unsigned int index) const;
    Animation* getAnimationsItem(std::string const& itemName) const;
    unsigned int getAnimationsCount() const;
    Animation* getAnimationsNewItem(unsigned int index);
    Animation* getAnimationsNewItem();
    void removeAnimationsItem(unsigned int index);
    void moveAnimationsItem(unsigned int from, unsigned int to);
    Animation* cutAnimationsItem(unsigned int index);
    void insertAnimationsItem(unsigned int index, Animation* item);
    Animation* duplicateAnimationsItem(unsigned int index);

    Action* getAfterEachStepActionsItem(unsigned int index) const;
    unsigned int getAfterEachStepActionsCount() const;
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem(unsigned int index);
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem();
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem(unsigned int index);
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem();
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem(unsigned int index);
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem();
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem(unsigned int index);
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem();
    void removeAfterEachStepActionsItem(unsigned int index);
    void moveAfterEachStepActionsItem(unsigned int from, unsigned int to);
    My::IPoly<Action>* cutAfterEachStepActionsItem(unsigned int index);
    void insertAfterEachStepActionsItem(unsigned int index, My::IPoly<Action>* item);
    Action* duplicateAfterEachStepActionsItem(unsigned int index);

    Image* getImagesItem(unsigned int index) const;
    Image* getImagesItem(std::string const& itemName) const;
    unsigned int getImagesCount() const;
    Image* getImagesNewItem(unsigned int index);
    Image* getImagesNewItem();
    void removeImagesItem(unsigned int index);
    void moveImagesItem(unsigned int from, unsigned int to);
    Image* cutImagesItem(unsigned int index);
    void insertImagesItem(unsigned int index, Image* item);
    Image* duplicateImagesItem(unsigned int index);

    Sound* getSoundsItem(unsigned int index) const;
    Sound* getSoundsItem(std::string const& itemName) const;
    unsigned int getSoundsCount() const;
    Sound* getSoundsNewItem(unsigned int index);
    Sound* getSoundsNewItem();
    void removeSoundsItem(unsigned int index);
    void moveSoundsItem(unsigned int from, unsigned int to);
    Sound* cutSoundsItem(unsigned int index);
    void insertSoundsItem(unsigned int index, Sound* item);
    Sound* duplicateSoundsItem(unsigned int index);

    Image* getIconImageReference() const;
    void setIconImageReference(Image* image);
    My::List<Image*> getIconImageReferencePossibleVals() const;
    Sound* getIconSoundReference() const;
    void setIconSoundReference(Sound* sound);
    My::List<Sound*> getIconSoundReferencePossibleVals() const;

    TAVIK_ARCHIVE_MEMBERS

    // Read directly by the scene and the layer choices of registrations.
    My::Owner<NameString> name;
    My::Owner<CollisionLayer> imageBoxCollisionLayer;
    My::Owner<CollisionLayer> defaultCollisionLayer;

private:
    // Unlinks and frees every member: the destructor, and a copy that failed.
    void dismantle();
    My::List<std::string> getScopeNames() const;

    Image* iconImageReference = nullptr;
    Sound* iconSoundReference = nullptr;
    // The icon was cut out of its list and is still linked, so that its end
    // clears the reference (see cutImagesItem).
    bool iconImageHeldOutside = false;
    bool iconSoundHeldOutside = false;
    // Animations cut out of the list and linked again (see cutAnimationsItem).
    My::List<Animation*> animationsHeldOutside;
    My::List<GenericParam> genericParams;
    My::List<LocalVar> localVars;
    My::List<InfluencePort> influencePorts;
    My::List<CollisionLayer> collisionLayers;
    My::List<Property> properties;
    My::Owner<VarExpr> displayX;
    My::Owner<VarExpr> displayY;
    My::Owner<VarExpr> displayXScale;
    My::Owner<VarExpr> displayYScale;
    My::Owner<VarExpr> displayRotation;
    My::Owner<VarExpr> displayOpacity;
    My::Owner<VarExpr> soundVolume;
    My::List<My::IPoly<Action>> beforeEachStepActions;
    My::List<Animation> animations;
    My::List<My::IPoly<Action>> afterEachStepActions;
    My::List<Image> images;
    My::List<Sound> sounds;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Object)
TAVIK_ARCHIVE_BUILT(Tavik::Object)

#endif
