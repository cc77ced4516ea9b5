#!/usr/bin/env python3
"""Writes the endless line's track patterns (content/prefabs/patterns/*.json)
and the two scenes that chain them (content/scenes/FreeMode-Random.json and
FreeMode-Queue.json). Run again after changing it:
    python3 content/generators/patterns.py

Every pattern is 300 m laid along +Z from its root to its Head, and ends
heading +Z, so any pattern can follow any other. Rails are RailTrack piece
lists drawn by TrackMesh; scenery comes from ShapeBuilder shapes and boxes.
"""
import json, math, os
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)),'..')
L=300.0

def obj(name, pos=None, rot=None, comps=None, children=None, active=None, scale=None):
    o={"name":name}
    if pos is not None: o["position"]=[round(v,3) for v in pos]
    if rot is not None: o["rotation"]=[round(v,3) for v in rot]
    if scale is not None: o["scale"]=scale
    if active is not None: o["active"]=active
    if comps: o["components"]=comps
    if children: o["children"]=children
    return o

def box(size,color,mesh="Box"):
    return {"type":"MeshRenderer","mesh":mesh,"size":[round(v,3) for v in size],"color":color}

def trig(size, enabled=True, center=None):
    c={"type":"BoxCollider","isTrigger":True,"size":size}
    if center: c["center"]=center
    if not enabled: c["enabled"]=False
    return c

# ---- path sampling, same conventions as the rail layout -----------------
def sample(pieces, start=(0,0,0), heading=0.0, step=10.0):
    """Yields (x,y,z,heading_deg,grade) every `step` m of horizontal length, plus end."""
    x,y,z=start; h=math.radians(heading); pts=[]
    for p in pieces:
        k=p["kind"]; g=p.get("grade",0)
        if k=="straight":
            segs=[(p["length"],0.0)]
        elif k=="arc":
            a=math.radians(p["angle"]); r=p["radius"]; segs=[(abs(a)*r,(1 if a>0 else -1)/r)]
        else:
            Ls,d=p["length"],p["offset"]; a=2*math.atan(abs(d)/Ls); r=Ls/(2*math.sin(a)); s=(1 if d>0 else -1)
            segs=[(a*r,s/r),(a*r,-s/r)]
        for length,curv in segs:
            n=max(1,int(math.ceil(length/step))); ds=length/n
            for i in range(n):
                pts.append((x,y,z,h,g,ds,curv))
                # midpoint integration for arcs
                hm=h+curv*ds/2
                x+=math.sin(hm)*ds; z+=math.cos(hm)*ds; y+=g*ds; h+=curv*ds
    return pts,(x,y,z,math.degrees(h))

def track(name, pieces, start=(0,0,0), heading=0.0, switch=None):
    comp={"type":"RailTrack","start":list(start),"heading":heading,"pieces":pieces}
    comps=[comp]
    if switch is not None:
        c={"type":"BoxCollider","isTrigger":True,"size":[0.2,0.2,0.2],"center":[0,-3,0]}
        if not switch: c["enabled"]=False
        comps.append(c)
    comps.append({"type":"TrackMesh","chunkLength":120,"groundHeight":-0.45})
    _,end=sample(pieces,start,heading)
    return obj(name,comps=comps),end

# ---- scenery helpers ----------------------------------------------------
def tree(name,x,z,h=7,crown=(0.2,0.5,0.22,1),y=0):
    conifer=crown[1]<0.4
    return obj(name,[x,y-0.45,z],comps=[{"type":"ShapeBuilder","shape":"Tree","height":h,"radius":h*0.28,
        "count":0 if conifer else 1,"seed":int(abs(x)*7+z)%97,"bodyColor":list(crown),"accentColor":[0.4,0.27,0.15,1]}])
def house(name,x,z,w=8,d=10,h=6,wall=(0.9,0.85,0.75,1),roof=(0.7,0.25,0.2,1),rot=0,lit=False):
    kids=[obj("Walls",[0,h/2,0],comps=[box([w,h,d],wall)]),
          obj("Roof",[0,h+1,0],[0,0,45],comps=[box([w*0.72,w*0.72,d+0.4],roof)])]
    if lit:
        kids.append(obj("Windows",[0,h*0.55,0],comps=[box([w+0.1,h*0.25,d*0.7],[1.0,0.85,0.4,1])]))
    return obj(name,[x,0,z],[0,rot,0],children=kids)
def field(name,x,z,w,d,color):
    return obj(name,[x,0.02,z],comps=[box([w,0.05,d],color)])
def ground(color, length=L, width=320, x=0):
    return obj("Ground",[x,-0.45,length/2],comps=[box([width,1,length+2],color,"Plane")])
def figure(name,x,z,y,color):
    return obj(name,[x,y,z],children=[obj("Body",[0,0.85,0],comps=[box([0.5,1.7,0.5],color,"Cylinder")])])

def pattern(name, tracks_objs, scenery, extra_children, script, chain_z=200.0, head=(0,0,L)):
    kids=[obj("Tail",[0,0,0]), obj("Head",list(head)),
          obj("NextPattern",[head[0]*chain_z/L,head[1]*chain_z/L+2,chain_z],comps=[trig([10,6,2],False),{"type":"PatternController"}]),
          obj("Boundary",[0,2,3],comps=[trig([10,6,2]),{"type":"ValueHandler"}]),
          obj("Track",children=tracks_objs), obj("Scenery",children=scenery)]+extra_children
    s={"type":"PatternScript","head":name+"/Head","tail":name+"/Tail","nextPatternGenerate":name+"/NextPattern"}
    s.update(script)
    root=obj(name,comps=[s],children=kids)
    return {"name":name,"root":root}

P=[]
# 1. Station, platform on the left: a small town.
def station(name, side, theme):
    sx=-1 if side=="left" else 1
    t,_=track("Main",[{"kind":"straight","length":L}])
    plat_x=sx*3.4
    town=theme=="town"
    ground_c=[0.45,0.6,0.3,1] if town else [0.85,0.8,0.6,1]
    scen=[ground(ground_c)]
    if not town:
        scen.append(obj("Sea",[-sx*90,-0.3,L/2],comps=[box([140,1,L+2],[0.2,0.45,0.7,1],"Plane")]))
        scen.append(obj("Beach",[-sx*15,-0.35,L/2],comps=[box([10,0.2,L],[0.93,0.86,0.62,1])]))
    # The platform's edge faces +X: turned round for a platform on the right.
    scen.append(obj("Platform",[sx*5.25,-0.45,150],[0,0 if sx<0 else 180,0],comps=[{"type":"ShapeBuilder","shape":"Platform","length":200,"width":7,"height":1.2,"count":60}]))
    scen.append(obj("StationHouse",[sx*14,0.75,150],[0,0 if sx<0 else 180,0],comps=[{"type":"ShapeBuilder","shape":"StationBuilding","length":30,"width":10,"height":7,
        "bodyColor":[0.85,0.78,0.62,1] if town else [0.95,0.95,0.98,1],"roofColor":[0.55,0.2,0.18,1] if town else [0.2,0.5,0.75,1]}]))
    for i in range(6):
        if town: scen.append(house(f"House_{i}",sx*(24+(i%2)*12),40+i*45,rot=10*i,wall=[0.9,0.8-0.05*(i%3),0.7,1]))
        else: scen.append(obj(f"Palm_{i}",children=[tree("Tree",sx*(20+(i%3)*6),30+i*45,9,[0.25,0.6,0.3,1])]))
    for i in range(5): scen.append(tree(f"Tree_{i}",-sx*(12+(i%2)*8),20+i*60,6+i%3))
    extra=[obj("StationStop",[0,1.5,200],comps=[trig([4,4,40])]),
           obj("StationSide",[0,1.5,100],comps=[trig([6,4,2])]),
           obj("StopMarker",[plat_x,0.75,215],comps=[box([3.6,0.05,1.2],[1,0.9,0.2,1]),{"type":"StationPointAnimation","_ToColor":[1,0.4,0.1,1],"_Time":0.8}]),
           obj("RoadBlocker",[0,0.6,262],children=[obj("Bar",[0,0.6,0],comps=[box([4,0.3,0.3],[0.9,0.1,0.1,1])])])]
    chars=[]
    cols=[[0.8,0.2,0.2,1],[0.2,0.4,0.8,1],[0.2,0.7,0.3,1],[0.9,0.7,0.2,1]]
    for i in range(4):
        extra.append(figure(f"Passenger_{i}",sx*4.5,170+i*9,0.75,cols[i]))
        chars.append({"_Character":f"{name}/Passenger_{i}"})
    script={"_stationInfo":{"_StationTrigger":f"{name}/StationStop","_StationStopPoint":f"{name}/StopMarker","_StationRoadBlocker":f"{name}/RoadBlocker"},"_characterInfo":chars}
    return pattern(name,[t],scen,extra,script,chain_z=280)
P.append(station("Station_Left","left","town"))
P.append(station("Station_Right","right","seaside"))

# 3. Level crossing among fields and farms.
def crossing():
    name="LevelCrossing"
    t,_=track("Main",[{"kind":"straight","length":L}])
    scen=[ground([0.55,0.68,0.32,1])]
    cols=[[0.85,0.75,0.3,1],[0.4,0.6,0.25,1],[0.7,0.55,0.3,1],[0.5,0.7,0.3,1]]
    for i in range(8):
        scen.append(field(f"Field_{i}",(-1 if i%2 else 1)*(30+(i%4)*10),25+i*30,40,26,cols[i%4]))
    scen.append(house("Farmhouse",45,60,10,12,7,[0.95,0.92,0.85,1],[0.5,0.2,0.15,1]))
    scen.append(house("Barn",-50,90,14,20,9,[0.65,0.15,0.1,1],[0.3,0.3,0.3,1]))
    scen.append(obj("Road",[0,0.03,180],comps=[box([320,0.06,7],[0.25,0.25,0.27,1])]))
    for i in range(6): scen.append(tree(f"Tree_{i}",-20-i*6,230+(i%2)*10,7))
    gate=obj("Gate",[0,0,180],children=[
        obj("ArmL",[-5,1.2,-4.5],[310,0,0],comps=[box([0.2,0.2,5],[1,1,1,1])]),
        obj("ArmR",[5,1.2,4.5],[310,0,0],comps=[box([0.2,0.2,5],[0.9,0.1,0.1,1])]),
        obj("PostL",[-5,0.7,-4.5],comps=[box([0.3,1.4,0.3],[0.3,0.3,0.3,1])]),
        obj("PostR",[5,0.7,4.5],comps=[box([0.3,1.4,0.3],[0.3,0.3,0.3,1])])])
    extra=[obj("HornZone",[0,2,120],comps=[trig([6,4,80])]),
           obj("GateClose",[0,2,150],comps=[trig([6,4,2])]),
           gate,
           obj("HornSign",[2.5,0,90],children=[obj("Pole",[0,1.2,0],comps=[box([0.12,2.4,0.12],[0.3,0.3,0.3,1])]),
                                                obj("Plate",[0,2.5,0],comps=[box([0.8,0.8,0.05],[1,1,1,1])])]),
           obj("CarStart",[0,2,110],comps=[trig([6,4,2])]),
           obj("Car_0",[-60,0.8,178],comps=[box([2,1.5,4.2],[0.2,0.35,0.8,1])],children=[obj("Cabin",[0,1.1,0],comps=[box([1.8,0.8,2.2],[0.7,0.8,0.9,1])])]),
           obj("Car_1",[70,0.8,182],[0,180,0],comps=[box([2,1.5,4.2],[0.85,0.2,0.15,1])],children=[obj("Cabin",[0,1.1,0],comps=[box([1.8,0.8,2.2],[0.7,0.8,0.9,1])])]),
           obj("Tractor",[40,1,120],comps=[box([2,2,3],[0.2,0.6,0.2,1])])]
    script={"_RoadCrossingInfo":[{"hornCollider":f"{name}/HornZone","onTrigger":f"{name}/Gate"}]}
    return pattern(name,[t],scen,extra,script,chain_z=260)
P.append(crossing())

# 4. Signal block: a computer-driven train crosses the line in the forest.
def signal():
    name="SignalBlock"
    t,_=track("Main",[{"kind":"straight","length":L}])
    cross,_=track("CrossLine",[{"kind":"straight","length":300}],start=(-150,0,210),heading=90)
    scen=[ground([0.3,0.45,0.25,1])]
    for i in range(16):
        side=-1 if i%2 else 1
        z=10+i*18
        if 195<z<225: continue
        scen.append(tree(f"Pine_{i}",side*(8+(i%3)*5),z,9+(i%4),[0.12,0.35,0.18,1]))
    post=obj("Signal",[2.6,0,190],children=[
        obj("Mast",[0,2.5,0],comps=[box([0.2,5,0.2],[0.25,0.25,0.25,1])]),
        obj("Head",[0,5,0],comps=[box([0.6,1.4,0.4],[0.1,0.1,0.1,1])]),
        obj("RedLamp",[0,5.35,-0.22],comps=[box([0.35,0.35,0.05],[0.9,0.1,0.1,1],"Cylinder")]),
        obj("GreenLamp",[0,4.75,-0.22],comps=[box([0.35,0.35,0.05],[0.1,0.8,0.3,1],"Cylinder")])])
    ai=obj("AITrain",[-120,1.8,210],[0,90,0],children=[
        obj("Loco",[0,0,0],comps=[box([3,3.6,16],[0.9,0.55,0.1,1])]),
        obj("Wagon_1",[0,0,-17],comps=[box([3,3.2,16],[0.35,0.35,0.4,1])]),
        obj("Wagon_2",[0,0,-34],comps=[box([3,3.2,16],[0.35,0.35,0.4,1])])])
    extra=[post,ai,
           obj("SignalAlert",[0,2,150],comps=[trig([6,4,2])]),
           obj("SignalExit",[0,2,198],comps=[trig([6,4,2])]),
           obj("SignalClear",[40,2,210],comps=[trig([2,4,6])]),
           obj("AITrainStart",[0,2,120],comps=[trig([6,4,2])])]
    script={"_AIWayPointMovement":[f"{name}/AITrain"],"_AISignalHandler":[f"{name}/Signal"]}
    return pattern(name,[t,cross],scen,extra,script,chain_z=270)
P.append(signal())

# 5. Junction: a left and a right loop that rejoin the line.
def junction():
    name="Junction"
    off=4.5
    objs=[]
    a,_=track("Approach",[{"kind":"straight","length":40}])
    objs.append(a)
    def loop(jname, z0, sign):
        main,_=track("Main_0",[{"kind":"straight","length":110}],start=(0,0,z0),switch=True)
        br,_=track("Branch_0",[{"kind":"scurve","length":35,"offset":sign*off},{"kind":"straight","length":40},
                               {"kind":"scurve","length":35,"offset":-sign*off}],start=(0,0,z0),switch=False)
        return obj(jname,children=[obj("Indicator",[sign*2.5,0,z0+5],children=[obj("Arrow",[0,1.5,0],comps=[box([0.8,0.8,0.1],[0.9,0.9,0.2,1])])]),
                                   obj("CurrentTrack",children=[main]),obj("NewTrack",children=[br]),
                                   obj("Start",[0,2,z0-25],comps=[trig([6,4,2])]),
                                   obj("End",[0,2,z0+115],comps=[trig([6,4,2])])])
    objs.append(loop("Junction_Left",40,-1))
    objs.append(loop("Junction_Right",150,1))
    b,_=track("Exit",[{"kind":"straight","length":40}],start=(0,0,260))
    objs.append(b)
    scen=[ground([0.5,0.65,0.3,1])]
    for i in range(6): scen.append(field(f"Field_{i}",(-1 if i%2 else 1)*(28+(i%3)*8),30+i*45,30,36,[0.8,0.7-0.1*(i%2),0.3,1]))
    for i in range(5): scen.append(house(f"House_{i}",(-1 if i%2 else 1)*45,50+i*55,rot=15*i))
    for i in range(8): scen.append(tree(f"Tree_{i}",(-1 if i%2==0 else 1)*(14+(i%3)*3),20+i*35,6+(i%3)))
    script={"_scrTrackChange":[{"trackChanger":f"{name}/Track/Junction_Left","startCollider":f"{name}/Track/Junction_Left/Start"},
                               {"trackChanger":f"{name}/Track/Junction_Right","startCollider":f"{name}/Track/Junction_Right/Start"}]}
    return pattern(name,objs,scen,[],script,chain_z=270)
P.append(junction())

# 6. Tunnel through a mountain.
def tunnel():
    name="Tunnel"
    t,_=track("Main",[{"kind":"straight","length":L}])
    scen=[ground([0.42,0.5,0.35,1])]
    scen.append(obj("Mountain",[0,0,150],children=[
        obj("Left",[-40,20,0],comps=[box([70,40,150],[0.45,0.42,0.38,1])]),
        obj("Right",[40,20,0],comps=[box([70,40,150],[0.45,0.42,0.38,1])]),
        obj("Top",[0,27,0],comps=[box([12,26,150],[0.45,0.42,0.38,1])]),
        obj("Peak",[0,48,0],[0,45,0],comps=[box([60,20,60],[0.95,0.95,0.97,1])])]))
    for z,n in ((75,"PortalIn"),(225,"PortalOut")):
        scen.append(obj(n,[0,0,z],children=[obj("Arch",[0,6.5,0],comps=[box([9,1.2,1.5],[0.35,0.33,0.3,1])]),
                                            obj("WallL",[-4.2,3.2,0],comps=[box([0.8,6.4,1.5],[0.35,0.33,0.3,1])]),
                                            obj("WallR",[4.2,3.2,0],comps=[box([0.8,6.4,1.5],[0.35,0.33,0.3,1])])]))
    scen.append(obj("Lamps",children=[obj(f"Lamp_{i}",[3.6,4.5,90+i*15],comps=[box([0.3,0.3,0.3],[1,0.9,0.6,1])]) for i in range(9)]))
    for i in range(8): scen.append(tree(f"Pine_{i}",(-1 if i%2 else 1)*(8+i%3*4),10+i*8 if i<4 else 240+(i-4)*14,8,[0.12,0.35,0.18,1]))
    extra=[obj("TunnelEnter",[0,2,72],comps=[trig([6,4,2])]),obj("TunnelExit",[0,2,228],comps=[trig([6,4,2])]),
           obj("SpeedLimit",[0,2,40],comps=[trig([6,4,2])])]
    return pattern(name,[t],scen,extra,{},chain_z=270)
P.append(tunnel())

# 7. Bridge over a river, watched from a fixed camera on the bank.
def bridge():
    name="Bridge"
    t,_=track("Main",[{"kind":"straight","length":L}])
    g=[0.4,0.6,0.3,1]
    scen=[obj("GroundNear",[0,-0.45,52.5],comps=[box([320,1,106],g,"Plane")]),
          obj("GroundFar",[0,-0.45,247.5],comps=[box([320,1,106],g,"Plane")])]
    scen.append(obj("River",[0,-6,150],comps=[box([320,1,92],[0.2,0.45,0.75,1],"Plane"),{"type":"UVMapping","mf_XSpeed":0.05,"mb_IsXMovement":True}]))
    scen.append(obj("BankNear",[0,-3.2,105],comps=[box([320,5.6,1],[0.5,0.42,0.32,1])]))
    scen.append(obj("BankFar",[0,-3.2,195],comps=[box([320,5.6,1],[0.5,0.42,0.32,1])]))
    scen.append(obj("Deck",[0,-0.8,100],comps=[{"type":"ShapeBuilder","shape":"Bridge","length":100,"width":6,"height":6,"count":5,
        "bodyColor":[0.7,0.25,0.2,1]}]))
    for i in range(10): scen.append(tree(f"Tree_{i}",(-1 if i%2 else 1)*(10+i%4*6),15+i*9 if i<5 else 215+(i-5)*16,7))
    extra=[obj("BridgeCamera",[35,8,130],[8,-70,0]),
           obj("CameraEnter",[0,2,90],comps=[trig([6,4,2]),{"type":"TrainStaticCamera","_staticCameraTransform":f"{name}/BridgeCamera"}]),
           obj("CameraExit",[0,2,215],comps=[trig([6,4,2])])]
    return pattern(name,[t],scen,extra,{},chain_z=270)
P.append(bridge())

# 8. Speed-limit curve through a night city.
def curve():
    name="Curve"
    pieces=[{"kind":"straight","length":50},{"kind":"scurve","length":200,"offset":20},{"kind":"straight","length":50}]
    t,end=track("Main",pieces)
    scen=[ground([0.18,0.2,0.22,1],width=340)]
    pts,_=sample(pieces)
    for i in range(10):
        x,y,z,h,*_=pts[(i*3+2)%len(pts)]
        side=-1 if i%2 else 1
        scen.append(house(f"Block_{i}",x+side*(16+(i%3)*6),z,10,12,14+(i%4)*6,[0.3,0.3,0.38,1],[0.15,0.15,0.2,1],rot=math.degrees(h),lit=True))
    for i in range(12):
        x,y,z,h,*_=pts[(i*2+1)%len(pts)]
        scen.append(obj(f"StreetLamp_{i}",[x+3.2,0,z],children=[obj("Pole",[0,3,0],comps=[box([0.15,6,0.15],[0.3,0.3,0.3,1])]),
                                                            obj("Light",[0,6.1,0],comps=[box([0.5,0.3,0.5],[1,0.9,0.5,1])])]))
    extra=[obj("SpeedLimit",[0,2,40],comps=[trig([6,4,2])]),
           obj("SpeedSign",[2.6,0,35],children=[obj("Pole",[0,1.3,0],comps=[box([0.12,2.6,0.12],[0.3,0.3,0.3,1])]),
                                                 obj("Plate",[0,2.8,0],comps=[box([0.9,0.9,0.05],[1,1,1,1],"Cylinder")])]),
           obj("SpeedLimitEnd",[end[0],2,265],comps=[trig([6,4,2])])]
    return pattern(name,[t],scen,extra,{},chain_z=280,head=(20.0,0,L))
P.append(curve())

# 9. A hill with a summit cutting, between meadows.
def hill():
    name="Hill"
    g=0.025
    pieces=[{"kind":"straight","length":120,"grade":g},{"kind":"straight","length":60},{"kind":"straight","length":120,"grade":-g}]
    t,end=track("Main",pieces)
    scen=[ground([0.45,0.62,0.3,1])]
    scen.append(obj("Hill",children=[obj("SlopeL",[-30,0,150],comps=[box([45,7,180],[0.4,0.58,0.28,1])]),
                                     obj("SlopeR",[30,0,150],comps=[box([45,7,180],[0.4,0.58,0.28,1])]),
                                     obj("Embankment",[0,0.6,150],comps=[box([5,2.2,200],[0.5,0.45,0.35,1])])]))
    for i in range(12): scen.append(tree(f"Tree_{i}",(-1 if i%2 else 1)*(16+(i%4)*7),10+i*24,6+(i%3),[0.2,0.5,0.22,1],y=3.5 if 70<10+i*24<230 else 0))
    scen.append(house("Chapel",-40,150,6,10,8,[0.95,0.95,0.9,1],[0.3,0.3,0.5,1]))
    for i in range(4): scen.append(obj(f"Cow_{i}",[45+i*4,0.7,40+i*7],comps=[box([0.9,1.2,2],[0.95,0.95,0.95,1])]))
    return pattern(name,[t],scen,[],{},chain_z=280,head=(0,0,L))
P.append(hill())

os.makedirs(ROOT+'/prefabs/patterns',exist_ok=True)
for p in P:
    json.dump(p,open(f"{ROOT}/prefabs/patterns/{p['name']}.json","w"),indent=1)

SKIES={"Station_Left":([0.36,0.58,0.9,1],[0.8,0.89,0.97,1],[0.78,0.86,0.94,1]),
 "Station_Right":([0.2,0.55,0.95,1],[0.85,0.93,1,1],[0.85,0.92,0.98,1]),
 "LevelCrossing":([0.45,0.65,0.92,1],[0.95,0.9,0.75,1],[0.92,0.88,0.78,1]),
 "SignalBlock":([0.35,0.5,0.65,1],[0.7,0.78,0.8,1],[0.6,0.68,0.65,1]),
 "Junction":([0.4,0.62,0.9,1],[0.88,0.9,0.92,1],[0.85,0.88,0.9,1]),
 "Tunnel":([0.3,0.42,0.6,1],[0.7,0.72,0.78,1],[0.62,0.64,0.7,1]),
 "Bridge":([0.3,0.6,0.85,1],[0.75,0.88,0.95,1],[0.72,0.85,0.92,1]),
 "Curve":([0.03,0.04,0.12,1],[0.15,0.12,0.25,1],[0.1,0.09,0.16,1]),
 "Hill":([0.95,0.55,0.35,1],[1.0,0.82,0.6,1],[0.95,0.78,0.62,1])}
ORDER=["Station_Left","LevelCrossing","Station_Right","SignalBlock","Junction","Tunnel","Bridge","Curve","Hill"]
def scene(sname, mode):
    objs=[obj("Sky",comps=[{"type":"RenderSettings"}]),
          obj("Sun",[0,50,0],[50,-30,0],comps=[{"type":"Light"}]),
          obj("Camera",[12,8,-25],[12,-20,0],comps=[{"type":"Camera","farClip":900}]),
          obj("LevelData",comps=[{"type":"LevelData","mi_Level":2,"mf_TimeInSec":[60,45,60,50,55,45,45,50,45]}]),
          obj("Effects",children=[obj("Rain",active=False,comps=[box([60,0.05,60],[0.7,0.75,0.85,0.6])]),
                                  obj("Leaves",active=False,comps=[box([60,0.05,60],[0.8,0.55,0.2,0.8])])]),
          obj("PatternManager",comps=[{"type":"PatternManager","PatternsGeneration":mode,
              "Patterns":ORDER,
              "skyboxes":[{"skyTopColor":SKIES[n][0],"skyHorizonColor":SKIES[n][1],"fogColor":SKIES[n][2]} for n in ORDER],
              "particles":["Effects/Rain","Effects/Leaves"]}])]
    for n in ORDER: objs.append({"prefab":"patterns/"+n,"name":n})
    json.dump({"name":sname,"objects":objs},open(f"{ROOT}/scenes/{sname}.json","w"),indent=1)
scene("FreeMode-Random","Random"); scene("FreeMode-Queue","Queue")
sc=json.load(open(ROOT+'/scenes.json'))
for n in ["FreeMode-Random","FreeMode-Queue"]:
    if n not in sc["scenes"]: sc["scenes"].append(n)
json.dump(sc,open(ROOT+'/scenes.json','w'),indent=2)
