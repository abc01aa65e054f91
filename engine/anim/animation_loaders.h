#pragma once
// Registers the asset loaders of animation clips (content/anim/<name>.json) and animator
// controllers (content/anim/<name>.controller.json) with Assets, so AssetRef<AnimationClip>
// and AssetRef<AnimatorController> fields load when a scene is read. Idempotent.
// Every header of a component of this module includes this one, so a program that uses a
// ClipPlayer or an Animator registers them before main; the AnimationSystem also calls it.

namespace eng {

void registerAnimationLoaders();

namespace detail {
inline const bool animationLoadersRegistered = (registerAnimationLoaders(), true);
}

} // namespace eng
