#pragma once
// How a component joins the list a scene service keeps of its kind: from its creation hook until it
// is freed with its object. Every service hears of its components at the same two moments and never
// holds one that is gone (the scene frees objects before its services).
//
//     class AnimationSystem { friend class Animator; Registry<Animator> animators_; ... };
//     void Animator::on_created() { registration_.join(scene().system<AnimationSystem>().animators_, *this);
//     }

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <class T>
class Registration;

// A service's components, in creation order.
template <class T>
class Registry {
  public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Bumped whenever a member joins or leaves: what caches a search among them can key on it.
    std::uint64_t changes() const { return changes_; }

  private:
    friend class Registration<T>;
    std::vector<T*> items_;
    std::uint64_t changes_ = 0;
};

// A component's place in a Registry, held by the component itself.
template <class T>
class Registration {
  public:
    Registration() = default;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { leave(); }

    void join(Registry<T>& registry, T& member) {
        leave();
        registry_ = &registry;
        member_ = &member;
        registry.items_.push_back(&member);
        ++registry.changes_;
    }

  private:
    void leave() {
        if (!registry_) return;
        std::erase(registry_->items_, member_);
        ++registry_->changes_;
        registry_ = nullptr;
    }

    Registry<T>* registry_ = nullptr;
    T* member_ = nullptr;
};

}  // namespace platform
