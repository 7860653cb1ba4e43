#pragma once

namespace tw {

/// Lets templates name AudioSource and AudioListener. Calling it again does nothing.
void RegisterAudioComponents();

}  // namespace tw
