# The television scene's sources, relative to the repository root.
list(APPEND VELMARIN_CORE_SOURCES
  scenes/television/television.cpp
  scenes/television/typewriter.cpp
  scenes/television/channel.cpp
)
