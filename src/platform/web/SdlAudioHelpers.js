// SDL's web audio calls two helpers of the toolchain's runtime that only the toolchain's own SDL
// build asks for; whirlslap_sdl_audio_helpers() pulls them into the page.
mergeInto(LibraryManager.library, {
  whirlslap_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  whirlslap_sdl_audio_helpers: function() {},
});
