/*
 * Checks three ways of finding things: components through an object's children and parents,
 * components of a type across two scenes, and objects by name, path or tag. The tests build a few
 * objects, switch some off and check which queries still see them. Results are compared by
 * address, and where whole lists are compared their order counts too, so making the objects in
 * another order can change the outcome.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {
class Animal : public Behaviour {};
class Cat final : public Animal {};
class Dog final : public Animal {};
class Plain : public Component {};
}  // namespace

TEST_F(CoreTest, ComponentsAreFoundOnTheObjectInChildrenAndInParents) {
    GameObject& root = Make("Root");
    GameObject& a = Make("A", &root.GetTransform());
    GameObject& hidden = Make("Hidden", &a.GetTransform());
    GameObject& deep = Make("Deep", &hidden.GetTransform());
    Cat& rootCat = root.AddComponent<Cat>();
    Dog& hiddenDog = hidden.AddComponent<Dog>();
    Cat& deepCat = deep.AddComponent<Cat>();
    Plain& plain = a.AddComponent<Plain>();
    // Deep keeps its own flag but now sits under an inactive parent, so child searches without the
    // true argument skip both Hidden and Deep.
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponent<Animal>(), &rootCat);
    EXPECT_EQ(root.GetComponent<Dog>(), nullptr);
    EXPECT_EQ(a.GetComponent<Plain>(), &plain);
    EXPECT_EQ(root.GetComponentInChildren<Dog>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Dog>(true), &hiddenDog);
    EXPECT_EQ(root.GetComponentsInChildren<Cat>(), (std::vector<Cat*>{&rootCat}));
    // A parent's components come before those of its children: Root, then Hidden, then Deep.
    EXPECT_EQ(root.GetComponentsInChildren<Animal>(true),
              (std::vector<Animal*>{&rootCat, &hiddenDog, &deepCat}));
    EXPECT_EQ(deep.GetComponentInParent<Dog>(true), &hiddenDog);
    EXPECT_EQ(deep.GetComponentInParent<Dog>(), nullptr);  // inactive objects are skipped
    EXPECT_EQ(deepCat.GetComponentInParent<Plain>(true), &plain);
    EXPECT_EQ(deep.GetComponentInParent<Cat>(true), &deepCat);  // the object itself comes first
}

TEST_F(CoreTest, ObjectsOfATypeAreFoundAcrossLoadedScenes) {
    Scene& other = engine.Scenes().CreateScene("Other");
    Cat& c1 = Make("C1").AddComponent<Cat>();
    Dog& d1 = Make("D1").AddComponent<Dog>();
    GameObject& off = other.CreateObject("Off");
    Cat& c2 = off.AddComponent<Cat>();
    off.SetActive(false);
    Cat& c3 = other.CreateObject("C3").AddComponent<Cat>();

    EXPECT_EQ(FindObjectOfType<Cat>(), &c1);
    EXPECT_EQ(FindObjectsOfType<Cat>(), (std::vector<Cat*>{&c1, &c3}));
    EXPECT_EQ(FindObjectsOfType<Cat>(true), (std::vector<Cat*>{&c1, &c2, &c3}));
    EXPECT_EQ(FindObjectOfType<Dog>(), &d1);
    // A base type is answered through every matching exact type.
    std::vector<Animal*> animals = FindObjectsOfType<Animal>();
    // c1, d1 and c3 make three, because c2 sits on an inactive object. Only the size is checked,
    // so this test fixes no order between the Cat and Dog results.
    EXPECT_EQ(animals.size(), 3u);
    EXPECT_EQ(other.FindObjectOfType<Dog>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Plain>(), nullptr);

    // Destroyed components leave the registry.
    c1.GetGameObject().Destroy();
    // The destruction needs a frame to take effect. After it c1 must not be used, and c3 is the
    // first active Cat left because c2 is still off.
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Cat>(), &c3);
}

TEST_F(CoreTest, ObjectsAreFoundByNamePathAndTag) {
    GameObject& ui = Make("Canvas");
    GameObject& popup = Make("Popup - Continue", &ui.GetTransform());
    GameObject& button = Make("RubyButton", &popup.GetTransform());
    GameObject& other = Make("RubyButton");
    button.SetTag("Respawn");
    other.SetTag("Respawn");

    EXPECT_EQ(GameObject::Find("Popup - Continue/RubyButton"), nullptr);  // a path starts at a root
    EXPECT_EQ(GameObject::Find("Canvas/Popup - Continue/RubyButton"), &button);
    // Two active objects match. The nested one was made first, under the earlier root, and it wins
    // over the later root.
    EXPECT_EQ(GameObject::Find("RubyButton"), &button);
    EXPECT_EQ(ui.FindChild("Popup - Continue/RubyButton"), &button);
    EXPECT_EQ(ui.GetTransform().Find("Nope/RubyButton"), nullptr);
    EXPECT_EQ(button.Path(), "Canvas/Popup - Continue/RubyButton");
    EXPECT_EQ(GameObject::FindWithTag("Respawn"), &button);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Respawn"),
              (std::vector<GameObject*>{&button, &other}));

    // This turns button off through its parent, leaving other as the sole active match for both
    // the name and the tag.
    popup.SetActive(false);
    EXPECT_EQ(GameObject::Find("RubyButton"), &other);  // only active objects
    EXPECT_EQ(GameObject::Find("Canvas/Popup - Continue/RubyButton"), nullptr);
    EXPECT_EQ(ui.FindChild("Popup - Continue/RubyButton"),
              &button);  // a child lookup sees inactive ones
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Respawn"), (std::vector<GameObject*>{&other}));
    EXPECT_TRUE(button.CompareTag("Respawn"));
    EXPECT_EQ(Make("Fresh").GetTag(), "Untagged");
}
