#pragma once

// Marks a function to be compiled twice on x86-64, for AVX2 and for any processor, the one to
// run picked when the program starts. A ThreadSanitizer build gets the plain one alone: the
// picker runs before the sanitizer is ready, and the program would crash before main.
#if defined(__SANITIZE_THREAD__) || !defined(__x86_64__)
#define PIXMOIRA_AVX2_CLONES
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PIXMOIRA_AVX2_CLONES
#endif
#endif
#ifndef PIXMOIRA_AVX2_CLONES
#define PIXMOIRA_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif
