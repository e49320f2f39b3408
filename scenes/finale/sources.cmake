# The finale scene's sources, relative to the repository root.
list(APPEND VELMARIN_CORE_SOURCES
  scenes/finale/slide_in.cpp
  scenes/finale/ball_scroller.cpp
)
