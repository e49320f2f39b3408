# The finale scene's sources, relative to the repository root.
list(APPEND VELMARIN_CORE_SOURCES
)
