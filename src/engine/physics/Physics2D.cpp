/*
 * Finds which trigger boxes touch in each Step, tells the behaviours on both sides, and answers
 * which colliders lie under a point. Colliders enter and leave the list through Add and Remove.
 * m_contacts carries the contacts from one Step to the next, which is how a new contact is told
 * from a lasting or ended one. Handlers may destroy objects, so contacts and targets are held as
 * Ref and looked up again before use.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"

namespace engine {

namespace {
Physics2D* g_current = nullptr;

// Touching boxes overlap: a box whose edge just reaches another's is in contact, so a contact
// starts in the step the boxes meet, not one step later.
bool Touches(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

enum class Message { Enter, Stay, Exit };

// Delivers one message to the live behaviours of the collider's object, and of its body's object
// when the body sits on an ancestor.
void Deliver(BoxCollider2D& self, BoxCollider2D& other, Message m) {
    std::vector<GameObject*> receivers{&self.GetGameObject()};
    // A body on the collider's own object adds no second entry, so its behaviours hear the message
    // once.
    if (Rigidbody2D* body = self.AttachedRigidbody();
        body && &body->GetGameObject() != receivers[0]) {
        receivers.push_back(&body->GetGameObject());
    }
    const Ref<BoxCollider2D> otherRef(other);
    for (GameObject* object : receivers) {
        // The targets are gathered before any is called, because a handler may change the
        // component list being walked.
        std::vector<Ref<Behaviour>> targets;
        for (const auto& c : object->Components()) {
            if (Behaviour* b = c->AsBehaviour(); b && b->IsActiveAndEnabled())
                targets.emplace_back(*b);
        }
        for (const Ref<Behaviour>& t : targets) {
            Behaviour* b = t.Get();
            BoxCollider2D* o = otherRef.Get();
            // An earlier handler in this loop may have destroyed or disabled this behaviour, or
            // destroyed the other collider, so all are checked again just before the call.
            if (b == nullptr || o == nullptr || !b->IsActiveAndEnabled()) continue;
            switch (m) {
                case Message::Enter:
                    b->OnTriggerEnter2D(*o);
                    break;
                case Message::Stay:
                    b->OnTriggerStay2D(*o);
                    break;
                case Message::Exit:
                    b->OnTriggerExit2D(*o);
                    break;
            }
        }
    }
}
}  // namespace

Physics2D::Physics2D() = default;
Physics2D::~Physics2D() = default;

Physics2D* Physics2D::Current() {
    return g_current;
}
void Physics2D::Install(Physics2D* physics) {
    g_current = physics;
}

void Physics2D::Add(BoxCollider2D& collider) {
    m_colliders.push_back(&collider);
}

void Physics2D::Remove(BoxCollider2D& collider) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), &collider),
                      m_colliders.end());
}

void Physics2D::Step() {
    struct Item {
        BoxCollider2D* collider;
        Rect box;
        bool body;
    };
    // Boxes and bodies are read once per step, so every pair is judged by the same positions and
    // the search for a body is not repeated per pair.
    std::vector<Item> items;
    items.reserve(m_colliders.size());
    for (BoxCollider2D* c : m_colliders) {
        // A collider switched off since the last step is missing from the new contacts, and so its
        // old ones come out as exits below.
        if (c->IsActiveAndEnabled())
            items.push_back({c, c->WorldBounds(), c->AttachedRigidbody() != nullptr});
    }
    // Sort and sweep along x: only boxes whose x ranges meet are compared.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.box.x < b.box.x; });
    std::vector<Contact> now;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        // Items are sorted by left edge, so the first one starting beyond a's right edge ends the
        // search. With a from 0 to 2 and others starting at 1, 2 and 2.5, the first two are
        // compared.
        for (size_t j = i + 1; j < items.size() && items[j].box.x <= a.box.x + a.box.w; ++j) {
            const Item& b = items[j];
            // A pair counts only with at least one trigger and at least one body in it; the same
            // collider may supply both.
            if (!(a.collider->IsTrigger() || b.collider->IsTrigger()) || !(a.body || b.body))
                continue;
            if (!Touches(a.box, b.box)) continue;
            // The lower serial goes first, so a pair looks the same in each step even when the two
            // boxes swap places along x.
            BoxCollider2D* lo =
                a.collider->Serial() < b.collider->Serial() ? a.collider : b.collider;
            BoxCollider2D* hi = lo == a.collider ? b.collider : a.collider;
            now.push_back(
                {Ref<BoxCollider2D>(*lo), Ref<BoxCollider2D>(*hi), lo->Serial(), hi->Serial()});
        }
    }
    std::sort(now.begin(), now.end());

    // Compare with the last step (both sorted); messages go out only after the whole pass.
    struct Event {
        Contact contact;
        Message message;
    };
    std::vector<Event> enters, stays, exits;
    size_t i = 0, j = 0;
    // Merges the two sorted lists. With pairs (1,2) and (1,3) before and (1,3) and (2,4) now,
    // (1,2) exits, (1,3) stays and (2,4) enters. The size tests stand before the comparisons so
    // that neither list is read past its end.
    while (i < now.size() || j < m_contacts.size()) {
        if (j == m_contacts.size() || (i < now.size() && now[i] < m_contacts[j])) {
            enters.push_back({now[i++], Message::Enter});
        } else if (i == now.size() || m_contacts[j] < now[i]) {
            exits.push_back({m_contacts[j++], Message::Exit});
        } else {
            stays.push_back({now[i++], Message::Stay});
            ++j;
        }
    }
    // Stored before any message goes out, so the record is already this step's while handlers run.
    m_contacts = std::move(now);

    for (const auto* list : {&enters, &stays, &exits}) {
        for (const Event& e : *list) {
            // A receiver may have destroyed or disabled either side meanwhile; a destroyed one (or
            // one torn down since the last step) simply hears nothing.
            if (BoxCollider2D* a = e.contact.a.Get()) {
                if (BoxCollider2D* b = e.contact.b.Get()) Deliver(*a, *b, e.message);
            }
            // Both sides are looked up anew, since the first delivery may have destroyed either.
            if (BoxCollider2D* b = e.contact.b.Get()) {
                if (BoxCollider2D* a = e.contact.a.Get()) Deliver(*b, *a, e.message);
            }
        }
    }
}

std::vector<BoxCollider2D*> Physics2D::QueryPoint(Vec2 world, std::uint32_t layerMask) const {
    struct Hit {
        BoxCollider2D* collider;
        float z;
    };
    std::vector<Hit> hits;
    for (BoxCollider2D* c : m_colliders) {
        if (!c->IsActiveAndEnabled()) continue;
        const int layer = c->GetGameObject().GetLayer();
        // Bit n of the mask admits layer n: mask 5 admits layers 0 and 2. A layer outside 0 to 31
        // has no bit and is not filtered; the range test also keeps the shift valid.
        if (layer >= 0 && layer < 32 && (layerMask & (1u << layer)) == 0) continue;
        if (c->WorldBounds().Contains(world))
            hits.push_back({c, c->GetTransform().WorldPosition().z});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Lowest z first, and at equal z the newest collider first. Serials 4 and 9 at z 0 and
        // serial 2 at z -1 come out as 2, 9, 4, and OverlapPoint takes the front one.
        return a.z != b.z ? a.z < b.z : a.collider->Serial() > b.collider->Serial();
    });
    std::vector<BoxCollider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.collider);
    return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world, std::uint32_t layerMask) {
    if (g_current == nullptr) return nullptr;
    std::vector<BoxCollider2D*> all = g_current->QueryPoint(world, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 world, std::uint32_t layerMask) {
    return g_current ? g_current->QueryPoint(world, layerMask) : std::vector<BoxCollider2D*>{};
}

}  // namespace engine
