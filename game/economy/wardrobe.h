#pragma once
// The looks coins buy: hero looks and column themes. It keeps which are owned and which are worn in the
// store; a purchase takes the price and keeps the look as one save, and wears it at once. A look changes
// what is drawn, never the rules: whoever dresses the scene listens to on_changed.

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/event_list.h"
#include "platform/handle.h"
#include "platform/object.h"

struct Look {
    enum class Kind { hero, theme };
    std::string id;    // stored, and the name of its control after "Look_"
    std::string name;  // as the player reads it
    Kind kind = Kind::hero;
    int price = 0;  // coins; 0: everyone's from the start
};

class Wardrobe final : public platform::Behaviour {
  public:
    // Scene data. The first of each kind is the one worn until another is chosen.
    std::vector<Look> Looks;
    platform::Handle<platform::Object> NotEnough;  // shown briefly when a price is out of reach
    platform::EventList on_changed;                // after what is worn changes

    static inline platform::Handle<Wardrobe> instance;

    const Look* Find(const std::string& id) const;
    bool Owns(const Look& look) const;
    // The look of that kind worn now: the stored choice when it is an owned look of the kind, else the
    // kind's first.
    const Look* Worn(Look::Kind kind) const;
    // Every owned look, in the order of Looks.
    std::vector<std::string> Owned() const;
    bool CanAfford(const Look& look) const;

    // An owned look is worn; another is bought when the balance pays for it, and worn.
    void Press(const std::string& id);

  protected:
    void on_created() override;
    void on_removed() override;
    void on_frame() override;

  private:
    void Wear(const Look& look);
    std::string StoredOwned() const;

    float not_enough_left_ = 0;  // real seconds
};

// Where a look's control is: "Look_" and its id.
std::string lookControlName(const Look& look);
