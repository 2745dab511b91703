#include "platform/core/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <unordered_set>

#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/scene_builder.h"

namespace platform {

// Created on first use, so static initialisers in other source files can add factories before main
// runs.
std::vector<EngineSystemFactory>& engineSystemFactories() {
    static std::vector<EngineSystemFactory> list;
    return list;
}

std::filesystem::path EngineConfig::defaultContentFolder() {
    return std::filesystem::path(REALM_SOURCE_DIR) / "content";
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      content_(config_.contentFolder),
      resources_(*this),
      scheduler_(clock_) {
    // Registration order can depend on how the program was linked, so a copy is sorted by name
    // first. The stable sort by order() then keeps names in order among equals: A with order 5, B
    // with 1 and C with 1 run as B, C, A.
    auto factories = engineSystemFactories();
    std::sort(
        factories.begin(), factories.end(),
        [](const EngineSystemFactory& a, const EngineSystemFactory& b) { return a.name < b.name; });
    for (const auto& f : factories)
        systems_.push_back(f.create(*this));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// The scene goes first because its leaving hooks and destroyTree still need the scheduler and may
// need the systems.
Engine::~Engine() {
    unloadScene();
    scheduler_.clear();
    systems_.clear();
}

void Engine::run(double seconds, float frameSeconds) {
    // Rounded, not cut off: 1 second in frames of 0.1f gives about 9.9999999, which would
    // otherwise lose a frame. frameSeconds must not be 0. A quit request ends the loop between
    // frames, not inside one.
    long frames = std::lround(seconds / frameSeconds);
    for (long i = 0; i < frames && !quitRequested_; ++i)
        step(frameSeconds);
}

void Engine::step(float unscaledSeconds) {
    clock_.beginFrame(unscaledSeconds);
    scheduler_.setFrame(clock_.frameCount());

    // 1. A scene load asked for during the previous frame.
    if (pendingScene_)
        performSceneLoad();
    for (auto& d : delayedRemovals_) {
        if (d.object && clock_.time() + 1e-9 >= d.time) {
            remove(d.object.get());
            d.object.reset();
        }
    }
    std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) { return !d.object; });

    // 2. Start.
    runStarts();

    // 3. Fixed physics steps.
    int steps = clock_.takePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
        clock_.setInPhysicsStep(true);
        forEachBehaviour(&Behaviour::onPhysicsStep, FrameHook::PhysicsStep);
        for (auto& s : systems_)
            s->physicsStep(Clock::kPhysicsStep);
        for (auto& s : systems_)
            s->afterPhysicsStep();
        clock_.setInPhysicsStep(false);
        runStarts();
    }

    // 4. Input, then the frame step.
    if (inputSource_)
        inputSource_->sample(input_.mutableState(), clock_.unscaledTime());
    input_.settleClaims();
    for (auto& s : systems_)
        s->inputStep();
    runStarts();
    forEachBehaviour(&Behaviour::onFrame, FrameHook::Frame);

    // 5. Timers and routines.
    scheduler_.runTimersAndRoutines();

    // 6. After-frame.
    forEachBehaviour(&Behaviour::onAfterFrame, FrameHook::AfterFrame);
    for (auto& s : systems_)
        s->afterFrame();

    // 7. Rendering.
    if (config_.renders) {
        for (auto& s : systems_)
            s->render();
    }

    // 8. End of frame.
    scheduler_.runEndOfFrame();
    processRemovals();
    for (auto& s : systems_)
        s->endOfFrame();
}

void Engine::forEachBehaviour(void (Behaviour::*hook)(), FrameHook which) {
    // A pass started from inside another (a hook that runs the interface pass) goes over the
    // whole list: the one the outer pass walks must not be rebuilt under it.
    const std::vector<Behaviour*>* list = &behaviours_;
    if (hookPassDepth_ == 0) {
        catchUpHookLists();
        list = &hookLists_[static_cast<unsigned>(which)];
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(hookPassDepth_);
    // What joins during the pass waits for the next one.
    size_t count = list->size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = (*list)[i];
        if (b->removed_ || !b->started_ || !b->enabled_ || !b->object_->activeInHierarchy_)
            continue;
        (b->*hook)();
    }
}

void Engine::catchUpHookLists() {
    for (; hookListsScanned_ < behaviours_.size(); ++hookListsScanned_) {
        Behaviour* b = behaviours_[hookListsScanned_];
        if (b->removed_)
            continue;
        const unsigned hooks = b->type().frameHooks;
        for (unsigned h = 0; h < static_cast<unsigned>(FrameHook::Count); ++h) {
            if (hooks & (1u << h))
                hookLists_[h].push_back(b);
        }
    }
}

void Engine::catchUp(TypedList& list) const {
    for (; list.scanned < behaviours_.size(); ++list.scanned) {
        Behaviour* b = behaviours_[list.scanned];
        if (!b->removed_ && list.matches(b))
            list.behaviours.push_back(b);
    }
}

void Engine::runStarts() {
    // What is left waits on switched-off objects (a battle keeps thousands): none of it can
    // start before something joins, switches on or is enabled, so it is not gone over again.
    if (startsSettled_)
        return;
    // Starts may create objects whose behaviours start in the same pass; bounded for safety.
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        // Swapped out, so onStart can add to pendingStart_ without disturbing this loop. If A
        // starts and creates B, B is taken up in the next round of the same call.
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart_);
        std::vector<Behaviour*> waiting;
        bool anyStarted = false;
        for (Behaviour* b : batch) {
            if (b->removed_ || b->started_)
                continue;
            if (!b->isActiveAndEnabled()) {
                waiting.push_back(b);
                continue;
            }
            // Set before the hook, so an interface pass run from inside onStart already treats
            // this behaviour as started.
            b->started_ = true;
            anyStarted = true;
            b->onStart();
        }
        // Put back at the front, so those that have waited longest stay ahead of the newcomers.
        pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
        // Nothing started and nothing joined, so another round would give the same result. If the
        // round limit is reached first, startsSettled_ stays false unless the queue is empty, and
        // the next call carries on.
        if (!anyStarted && pendingStart_.size() == waiting.size()) {
            startsSettled_ = true;
            break;
        }
    }
    if (pendingStart_.empty())
        startsSettled_ = true;
}

void Engine::runInterfacePass() {
    forEachBehaviour(&Behaviour::onInterface, FrameHook::Interface);
}

// ---- scenes ----

void Engine::loadScene(std::string_view name) {
    // Only notes the name; the next step does the loading, so hooks running now keep their scene.
    // A second request before then replaces the first.
    pendingScene_ = std::string(name);
}

void Engine::loadScene(int buildIndex) {
    const auto& list = content_.buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        log::error("there is no scene at build index " + std::to_string(buildIndex) +
                   " (content/build.json lists " + std::to_string(list.size()) +
                   "); the current scene stays");
        return;
    }
    loadScene(list[static_cast<size_t>(buildIndex)]);
}

static bool buildSceneObjects(Engine& engine, const nlohmann::json& json,
                              const std::filesystem::path& path, LoadContext& ctx,
                              std::vector<Object*>& roots, std::string& error) {
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        error = engine.content().displayPath(path) + ": a scene is {\"objects\": [...]}";
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "objects" && it.key() != "name" && it.key() != "description") {
            ctx.error("unknown key '" + it.key() + "' (a scene has: name, description, objects)");
        }
    }
    SceneBuilder builder(engine, ctx);
    for (const auto& o : json["objects"])
        roots.push_back(builder.build(o, nullptr, ""));
    ctx.findRoot = [&roots](std::string_view rootName) -> Object* {
        for (Object* r : roots) {
            if (r->name() == rootName)
                return r;
        }
        return nullptr;
    };
    ctx.runDeferred();
    return true;
}

static bool buildSceneObjects(Engine& engine, std::string_view name, LoadContext& ctx,
                              std::vector<Object*>& roots, std::string& error) {
    if (!ContentLibrary::isPlainName(name)) {
        error = "the scene name '" + std::string(name) + "' is not a plain name";
        return false;
    }
    auto path = engine.content().scenePath(name);
    auto json = engine.content().readJson(path, error);
    if (!json)
        return false;
    bool built = buildSceneObjects(engine, *json, path, ctx, roots, error);
    engine.content().discardLater(std::move(*json));
    return built;
}

Object* Engine::buildTemplateTree(const Template& source, LoadContext& ctx) {
    SceneBuilder builder(*this, ctx);
    Object* root = builder.build(source.root, nullptr, "");
    // Set before the deferred steps, so they have the tree's root at hand when they resolve paths.
    ctx.templateRoot = root;
    ctx.runDeferred();
    return root;
}

// Builds the scene as a real load would, then throws it away. goLive is not called, so the engine
// runs no behaviour hooks for it and the current scene is not touched.
std::vector<std::string> Engine::checkScene(std::string_view name) {
    LoadContext ctx(*this, content_.displayPath(content_.scenePath(name)));
    std::vector<Object*> roots;
    std::string error;
    bool read = buildSceneObjects(*this, name, ctx, roots, error);
    for (Object* r : roots)
        discardStaged(*r);
    if (!read)
        return {error};
    return ctx.errors();
}

std::vector<std::string> Engine::checkScene(const nlohmann::json& scene,
                                            const std::filesystem::path& path) {
    LoadContext ctx(*this, content_.displayPath(path));
    std::vector<Object*> roots;
    std::string error;
    bool read = buildSceneObjects(*this, scene, path, ctx, roots, error);
    for (Object* r : roots)
        discardStaged(*r);
    if (!read)
        return {error};
    return ctx.errors();
}

std::vector<std::string> Engine::checkTemplate(std::string_view name) {
    std::string error;
    const Template* t = content_.findTemplate(name, error);
    if (!t)
        return {error};
    return checkTemplate(*t);
}

std::vector<std::string> Engine::checkTemplate(const Template& source) {
    LoadContext ctx(*this, source.file);
    Object* root = buildTemplateTree(source, ctx);
    discardStaged(*root);
    return ctx.errors();
}

void Engine::performSceneLoad() {
    std::string name = *pendingScene_;
    // Cleared before the attempt, so a scene that fails is not tried again in each following
    // frame.
    pendingScene_.reset();
    LoadContext ctx(*this, content_.displayPath(content_.scenePath(name)));
    std::vector<Object*> staged;
    std::string error;
    bool read = buildSceneObjects(*this, name, ctx, staged, error);
    // The current scene has not been touched up to here, so discarding the staged roots is enough
    // to keep it running.
    if (!read || ctx.failed()) {
        for (Object* r : staged)
            discardStaged(*r);
        if (!read)
            log::error("cannot load the scene '" + name + "': " + error);
        for (const auto& e : ctx.errors())
            log::error(e);
        log::error("the scene '" + name +
                   "' was not loaded because of the content errors above; '" +
                   (sceneName_.empty() ? std::string("(none)") : sceneName_) +
                   "' stays. Fix the file and check it with `realm validate-content`.");
        return;
    }
    for (auto& s : systems_)
        s->sceneUnloading();
    // Must come before the new roots join roots_, because it removes whatever that list holds. The
    // systems have been told first, while the old objects still exist.
    unloadScene();
    sceneName_ = name;
    // All trees go live before the first hook runs, so an onCreated can already find objects from
    // the whole scene, including roots further down the file.
    for (Object* r : staged) {
        roots_.push_back(r->ref());
        goLive(*r);
    }
    for (Object* r : staged) {
        if (Object* alive = pool_.get(r->ref().slot(), r->ref().generation()))
            runCreatedAndEnabled(*alive);
    }
    for (auto& s : systems_)
        s->sceneLoaded();
    log::info("scene '" + name + "' loaded (" + std::to_string(pool_.liveCount()) + " objects)");
}

void Engine::unloadScene() {
    // Hooks of the leaving objects may create or remove more; repeat until nothing is left.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        // remove only fills the pending list, so roots_ does not change under this loop;
        // processRemovals takes the roots out afterwards.
        for (const ObjectRef& r : roots_) {
            if (Object* o = r.get())
                remove(o);
        }
        processRemovals();
    }
    // Done after the hooks, which may themselves have started timers or asked for delayed removals
    // that must not reach the next scene.
    scheduler_.clear();
    delayedRemovals_.clear();
    pendingStart_.clear();
}

// Frees children before their parent and calls no hooks. It does not take anything out of roots_,
// the tag index or behaviours_, so it is only for trees that goLive has not seen.
void Engine::discardStaged(Object& object) {
    std::vector<ObjectRef> kids = object.children_;
    for (const ObjectRef& r : kids) {
        if (Object* c = r.get())
            discardStaged(*c);
    }
    pool_.destroy(object);
}

// Registers a tree without calling a hook. The parent goes first because each child reads the
// parent's activity: a child that is itself on under a switched-off parent becomes inactive. Only
// active objects enter the tag index.
void Engine::goLive(Object& object) {
    object.live_ = true;
    object.sceneOrder_ = nextSceneOrder_++;
    Object* p = object.parent();
    object.activeInHierarchy_ = object.activeSelf_ && (p ? p->activeInHierarchy_ : true);
    if (object.activeInHierarchy_)
        indexTag(object);
    for (const auto& b : object.components_) {
        behaviours_.push_back(b.get());
        pendingStart_.push_back(b.get());
    }
    startsSettled_ = false;
    ++behaviourSetVersion_;
    std::vector<ObjectRef> kids = object.children_;
    for (const ObjectRef& r : kids) {
        if (Object* c = r.get())
            goLive(*c);
    }
}

// An inactive object ends the descent; its behaviours get onCreated when it is first activated.
void Engine::runCreatedAndEnabled(Object& object) {
    if (!object.activeInHierarchy_ || object.removalPending_)
        return;
    activateBehaviours(object);
    // Copied after the object's own hooks, so children they added are visited as well. Meeting a
    // behaviour twice does no harm, because created_ and enabledHookRan_ keep its hooks from
    // repeating.
    std::vector<ObjectRef> kids = object.children_;
    for (const ObjectRef& r : kids) {
        if (Object* c = r.get())
            runCreatedAndEnabled(*c);
    }
}

// Created once, the first time its object is active; enabled whenever it is on and active.
// A hook may deactivate the object again, so the activity is read anew before each step.
void Engine::activate(Behaviour& b) {
    if (b.removed_ || !b.object_->activeInHierarchy_)
        return;
    if (!b.created_) {
        // Set before the hook: if onCreated switches its object off and on again, the nested
        // activation must not create the behaviour a second time.
        b.created_ = true;
        b.onCreated();
    }
    if (b.enabled_ && b.object_->activeInHierarchy_)
        enableHook(b);
}

void Engine::activateBehaviours(Object& object) {
    // Index, not iterator: a hook may attach more components to the object.
    for (size_t i = 0; i < object.components_.size(); ++i)
        activate(*object.components_[i]);
}

void Engine::enableHook(Behaviour& b) {
    // Cleared even when the hook has already run, because a behaviour left waiting in
    // pendingStart_ may now be able to start.
    startsSettled_ = false;
    if (b.enabledHookRan_)
        return;
    b.enabledHookRan_ = true;
    b.onEnabled();
}

// enabledHookRan_ pairs the two hooks: onDisabled follows only an onEnabled that has run, and
// comes once for it.
void Engine::disableHook(Behaviour& b) {
    if (!b.enabledHookRan_)
        return;
    b.enabledHookRan_ = false;
    b.onDisabled();
}

// On an active object the created and enabled hooks run at once, while onStart waits for the next
// runStarts. On an inactive object the behaviour is only registered, and activation brings its
// hooks later.
void Engine::behaviourAdded(Behaviour& b) {
    ++behaviourSetVersion_;
    behaviours_.push_back(&b);
    pendingStart_.push_back(&b);
    startsSettled_ = false;
    if (b.object_->activeInHierarchy_)
        activate(b);
}

// activate reads activeInHierarchy_, so the caller must have updated it before this call. The tag
// index changes before the hooks: an object being switched off is no longer found by its tag
// inside onDisabled.
void Engine::onActiveChanged(Object& object, bool nowActive) {
    if (nowActive) {
        startsSettled_ = false;
        indexTag(object);
        activateBehaviours(object);
    } else {
        unindexTag(object);
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Behaviour* b = object.components_[i].get();
            if (!b->removed_)
                disableHook(*b);
        }
    }
}

// ---- tags ----

void Engine::indexTag(Object& object) {
    tagIndex_.add(object);
}

void Engine::unindexTag(Object& object) {
    tagIndex_.remove(object);
}

void Engine::tagChanged(Object& object, const std::string& oldTag) {
    if (!object.activeInHierarchy_)
        return;
    tagIndex_.remove(object, oldTag);
    indexTag(object);
}

Object* Engine::findWithTag(std::string_view tag) const {
    return tagIndex_.first(tag);
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    return tagIndex_.all(tag);
}

int Engine::countWithTag(std::string_view tag) const {
    return tagIndex_.count(tag);
}

// "A/B/C" looks for a root A and then the child path "B/C" below it. Several roots may share a
// name, so when the rest of the path is absent under one, the search moves on to the next.
Object* Engine::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const ObjectRef& r : roots_) {
        Object* o = r.get();
        if (!o || o->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return o;
        if (Object* found = o->findChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Depth first, parents before children and siblings in order. Pushing in reverse makes the first
// one come off the stack first: roots A (with a1, a2) and B give A, a1, a2, B.
std::vector<Object*> Engine::allObjects() const {
    std::vector<Object*> out;
    std::vector<Object*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (Object* o = it->get())
            stack.push_back(o);
    }
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            if (Object* c = it->get())
                stack.push_back(c);
        }
    }
    return out;
}

// ---- creation and removal ----

Object& Engine::createObject(std::string name, Object* parent) {
    Object& o = pool_.create(*this, std::move(name));
    o.live_ = true;
    o.sceneOrder_ = nextSceneOrder_++;
    if (parent) {
        o.parent_ = parent->ref();
        parent->children_.push_back(o.ref());
        parent->noteTreeActivity();
    } else {
        roots_.push_back(o.ref());
    }
    // A new object takes on its parent's activity; a root starts out active.
    o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (o.activeInHierarchy_)
        indexTag(o);
    return o;
}

Object* Engine::instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                            Object* parent) {
    std::string error;
    const Template* t = content_.findTemplate(templateName, error);
    if (!t) {
        log::error("cannot create '" + std::string(templateName) + "': " + error);
        return nullptr;
    }
    return instantiate(TemplateRef{t->name, t}, position, rotation, parent);
}

Object* Engine::instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                            Object* parent) {
    if (!source.resolved) {
        log::error("cannot create an object from an empty template reference" +
                   (source.name.empty() ? std::string() : " ('" + source.name + "')"));
        return nullptr;
    }
    // The tree is built and checked before it is linked to a parent or to roots_, so a template
    // with errors leaves no trace in the scene.
    LoadContext ctx(*this, source.resolved->file);
    Object* root = buildTemplateTree(*source.resolved, ctx);
    if (ctx.failed()) {
        for (const auto& e : ctx.errors())
            log::error(e);
        log::error("the template '" + source.name +
                   "' was not created because of the errors above");
        discardStaged(*root);
        return nullptr;
    }
    // Renamed only after the deferred steps have run, so paths inside the template were resolved
    // against the name in the file.
    root->setName(root->name() + "(Clone)");
    root->transform().setLocalPosition(position);
    root->transform().setLocalRotation(rotation);
    // With a parent, position and rotation are set once more through the non-local setters. That
    // has to follow the linking, since their result depends on the parent.
    if (parent) {
        root->parent_ = parent->ref();
        parent->children_.push_back(root->ref());
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    } else {
        roots_.push_back(root->ref());
    }
    // Linking comes first because goLive derives the activity from the parent. Hooks run last, on
    // a tree that is complete and in place.
    goLive(*root);
    runCreatedAndEnabled(*root);
    return root;
}

// Queues the object and does not free it; a second immediate request is ignored. A delay of 2 at
// clock time 10 falls due at 12. A delayed request does not set removalPending_, so an immediate
// one can still overtake it.
void Engine::remove(Object* object, double delay) {
    if (!object || object->removalPending_)
        return;
    if (delay > 0) {
        delayedRemovals_.push_back(DelayedRemoval{object->ref(), clock_.time() + delay});
        return;
    }
    object->removalPending_ = true;
    pendingRemoval_.push_back(object->ref());
}

// Runs the leaving hooks for a whole tree, children first, so theirs run while the parent's
// behaviours are still in place. The memory stays until processRemovals frees it. Setting
// removalPending_ at the start makes a remove call from one of these hooks do nothing.
void Engine::destroyTree(Object& object) {
    object.removalPending_ = true;
    std::vector<ObjectRef> kids = object.children_;
    for (const ObjectRef& r : kids) {
        if (Object* c = r.get(); c && !c->removed())
            destroyTree(*c);
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour* b = object.components_[i].get();
        if (b->removed_)
            continue;
        // onDisabled comes before onRemoved, and a behaviour that was not created gets neither.
        // The scheduler forgets it last, so timers or routines begun in these two hooks go as
        // well.
        disableHook(*b);
        if (b->created_)
            b->onRemoved();
        b->removed_ = true;
        scheduler_.forget(*b);
    }
    behavioursRemoved_ = true;
    ++behaviourSetVersion_;
    object.removedMark_ = true;
}

void Engine::processRemovals() {
    std::vector<Object*> dying;
    for (int round = 0; round < 16 && !pendingRemoval_.empty(); ++round) {
        std::vector<ObjectRef> batch;
        batch.swap(pendingRemoval_);
        for (const ObjectRef& r : batch) {
            Object* o = r.get();
            if (!o || o->removed())
                continue;
            destroyTree(*o);
            dying.push_back(o);
        }
    }
    if (dying.empty())
        return;
    compactBehaviours();
    // Detach and free in batches: many objects leaving at once (a scene, a routed army) must
    // not cost a list search each. A removed child of a removed parent goes with the parent.
    auto key = [](const ObjectRef& r) { return (uint64_t{r.slot()} << 32) | r.generation(); };
    std::unordered_set<uint64_t> gone;
    std::vector<ObjectRef> freed;  // parents before their children
    std::vector<ObjectRef> parents;
    for (Object* o : dying) {
        std::vector<Object*> stack{o};
        while (!stack.empty()) {
            Object* x = stack.back();
            stack.pop_back();
            if (!gone.insert(key(x->ref())).second)
                continue;
            freed.push_back(x->ref());
            tagIndex_.remove(*x);
            for (const ObjectRef& r : x->children_) {
                if (Object* c = r.get())
                    stack.push_back(c);
            }
        }
        if (Object* p = o->parent())
            parents.push_back(p->ref());
    }
    auto isGone = [&](const ObjectRef& r) { return gone.count(key(r)) > 0; };
    std::erase_if(roots_, isGone);
    for (const ObjectRef& r : parents) {
        if (Object* p = r.get(); p && !isGone(r))
            std::erase_if(p->children_, isGone);
    }
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) {
        if (Object* x = it->get())
            pool_.destroy(*x);
    }
}

void Engine::compactBehaviours() {
    if (!behavioursRemoved_)
        return;
    behavioursRemoved_ = false;
    ++behaviourSetVersion_;
    // The lists first take in every joiner, then each drops its leavers; a list none of the
    // leavers is in is left as it is.
    catchUpHookLists();
    for (auto& [type, list] : typedLists_)
        catchUp(list);
    auto isRemoved = [](Behaviour* b) { return b->removed_; };
    std::vector<Behaviour*> leavers;
    std::copy_if(behaviours_.begin(), behaviours_.end(), std::back_inserter(leavers), isRemoved);
    unsigned hooksLeft = 0;
    for (Behaviour* b : leavers)
        hooksLeft |= b->type().frameHooks;
    for (unsigned h = 0; h < static_cast<unsigned>(FrameHook::Count); ++h) {
        if (hooksLeft & (1u << h))
            std::erase_if(hookLists_[h], isRemoved);
    }
    for (auto& [type, list] : typedLists_) {
        if (std::any_of(leavers.begin(), leavers.end(), list.matches))
            std::erase_if(list.behaviours, isRemoved);
    }
    std::erase_if(behaviours_, isRemoved);
    hookListsScanned_ = behaviours_.size();
    for (auto& [type, list] : typedLists_)
        list.scanned = behaviours_.size();
    std::erase_if(pendingStart_, isRemoved);
}

// ---- application events and triggers ----

void Engine::applicationPause(bool paused) {
    for (auto& s : systems_)
        s->applicationPaused(paused);
    // A copy, because a hook may add behaviours and move the storage of behaviours_. Disabled
    // behaviours are told too; being created is enough.
    std::vector<Behaviour*> list = behaviours_;
    for (Behaviour* b : list) {
        if (!b->removed_ && b->created_)
            b->onApplicationPause(paused);
    }
}

void Engine::quitForPlayer() {
    if (!config_.canQuit) {
        log::info(
            "a game in a browser page does not quit; close its tab to stop playing (the "
            "game is saved as you go)");
        return;
    }
    quit();
}

// The flag is set before the hooks, so an onApplicationQuit that calls quit again does not deliver
// it twice. run sees quitRequested_ before its next frame.
void Engine::quit() {
    if (!quitDelivered_) {
        quitDelivered_ = true;
        std::vector<Behaviour*> list = behaviours_;
        for (Behaviour* b : list) {
            if (!b->removed_ && b->created_)
                b->onApplicationQuit();
        }
    }
    quitRequested_ = true;
}

void Engine::deliverTrigger(TriggerPhase phase, Behaviour& self, Behaviour& other) {
    Object& object = self.object();
    Collision collision{&other, &other.object()};
    // A copy, as a handler may add components; most objects have few, and this runs for every
    // trigger pair every step.
    constexpr size_t kInPlace = 16;
    std::array<Behaviour*, kInPlace> inPlace;
    std::vector<Behaviour*> onHeap;
    std::span<Behaviour*> list;
    if (object.components_.size() <= kInPlace) {
        list = std::span(inPlace.data(), object.components_.size());
    } else {
        onHeap.resize(object.components_.size());
        list = onHeap;
    }
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = object.components_[i].get();
    for (Behaviour* b : list) {
        if (b->removed_ || !b->created_)
            continue;
        switch (phase) {
            case TriggerPhase::Enter:
                b->onTriggerEnter(collision);
                break;
            case TriggerPhase::Stay:
                b->onTriggerStay(collision);
                break;
            case TriggerPhase::Leave:
                b->onTriggerLeave(collision);
                break;
        }
    }
}

}  // namespace platform
